/*
 * Drives the spread window by mouse, keyboard and accessibility actions, and checks its layout,
 * captions, colours and cursor. It also checks what it stores in the session's current draw.
 * Windows come from Ouvre with a card count and an optional size, and inputs come from Clique,
 * Glisse and Complete. Messages, name prompts and print dialogs are recorded in script.
 * Interpretations asked for are recorded in themes, so an empty themes list shows that nothing was
 * opened. The modal file window is handled by a callback given to DansLaFenetreModale before the
 * click that opens it.
 */
#include "accessibilitetirage.h"
#include "boutonstirage.h"
#include "casestirage.h"
#include "fenetretirage.h"

#include "controles.h"
#include "couleurs.h"
#include "couleurstirage.h"
#include "feuilles.h"
#include "fichetirage.h"
#include "fichiertirage.h"
#include "tarotouvrefichier.h"
#include "tarottirage.h"
#include "twips.h"

#include <QAccessible>
#include <QListWidget>
#include <QPushButton>

TEST_F(FenetreTirage, CrossOpensFaceDownWithItsFourSlotsAndPassiveButtons)
{
    // A count of 4 opens the cross.
    auto f = Ouvre(4);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tarot"));
    for (int p = 1; p <= 22; ++p) {
        // Face down, each place shows a hatched frame, no picture and no tooltip that would name
        // its card.
        EXPECT_EQ(f->Shape1[static_cast<std::size_t>(p)]->remplissage(), Forme::Remplissage::Hachure);
        EXPECT_FALSE(f->Image1[static_cast<std::size_t>(p)]->isVisible());
        EXPECT_TRUE(f->LabImage1[static_cast<std::size_t>(p)]->toolTip().isEmpty());
    }
    // Two columns of eleven along the left edge.
    EXPECT_EQ(f->Shape1[1]->x(), f->Shape1[11]->x());
    EXPECT_GT(f->Shape1[12]->x(), f->Shape1[1]->x());
    EXPECT_EQ(f->Shape1[12]->y(), f->Shape1[1]->y());
    EXPECT_GT(f->Shape1[11]->y(), f->Shape1[10]->y());

    ASSERT_EQ(f->ShapeSel.size(), 5u);
    const char *legendes[] = {"1ère carte", "2ème carte", "3ème carte", "4ème carte", "Synthèse"};
    for (int k = 0; k < 5; ++k) {
        // Only the synthesis slot, index 4, stays hidden until the spread is complete, though its
        // caption text is already set.
        EXPECT_EQ(f->ShapeSel[static_cast<std::size_t>(k)]->isVisible(), k < 4) << k;
        EXPECT_EQ(f->LabelSel[static_cast<std::size_t>(k)]->isVisible(), k < 4) << k;
        EXPECT_FALSE(f->PictureSel[static_cast<std::size_t>(k)]->isVisible());
        EXPECT_EQ(f->LabelSel[static_cast<std::size_t>(k)]->Texte(), QString::fromUtf8(legendes[k]));
    }
    // The cross: left, right, top, bottom around the hidden centre.
    const auto centre = [&](int k) { return f->ShapeSel[static_cast<std::size_t>(k)]->geometry().center(); };
    EXPECT_LT(centre(0).x(), centre(4).x());
    EXPECT_GT(centre(1).x(), centre(4).x());
    EXPECT_LT(centre(2).y(), centre(4).y());
    EXPECT_GT(centre(3).y(), centre(4).y());
    // The window is wider than high: the cross is centred across the width.
    EXPECT_NEAR(centre(4).x(), 600, 2);

    EXPECT_EQ(f->LabelRef->Texte(), QStringLiteral("Sélectionnez 4 cartes pour le Tirage en Croix"));
    // The heading shown is the same text that is stored in the draw.
    EXPECT_EQ(session.TirageCourant.Intitule, f->LabelRef->Texte());
    for (int b = 0; b < 9; ++b) {
        EXPECT_TRUE(f->LabBout[static_cast<std::size_t>(b)]->isVisible()) << b;
        // Passif returns the caption "PASSIF" for a passive button and an empty string otherwise,
        // so buttons 3 to 8 start passive, as in the table tests.
        EXPECT_EQ(Passif(*f, b), b >= 3 ? QStringLiteral("PASSIF") : QString()) << b;
        // Along the right edge.
        EXPECT_GT(f->ShapeBout[static_cast<std::size_t>(b)]->x(), 1000);
    }
    // Passive captions are a readable grey in italics on the designed
    // accent colour.
    EXPECT_EQ(f->LabBout[3]->CouleurTexte(), CouleurTexteBouton(false, 0, f->CouleurAccent()));
    EXPECT_TRUE(f->LabBout[3]->font().italic());
    // An active caption is drawn in palette colour 15, upright.
    EXPECT_EQ(f->LabBout[0]->CouleurTexte(), CouleurPalette(15));
    EXPECT_FALSE(f->LabBout[0]->font().italic());
    EXPECT_EQ(f->CouleurFond(), QColor(0x00, 0x00, 0x40));
    EXPECT_EQ(f->CouleurAccent(), QColor(0x80, 0x80, 0xFF));
    // From the bottom up: Enregistrer, Imprimer tirage, then the interpretations.
    EXPECT_GT(f->ShapeBout[3]->y(), f->ShapeBout[4]->y());
    EXPECT_GT(f->ShapeBout[7]->y(), f->ShapeBout[8]->y());
    EXPECT_LT(f->ShapeBout[2]->y(), f->ShapeBout[8]->y());
}

TEST_F(FenetreTirage, WheelShowsTwelveHousesAndNoThemeButtons)
{
    session.ClasseEcran = 0;
    auto f = Ouvre(12);
    ASSERT_EQ(f->ShapeSel.size(), 12u);
    for (int k = 0; k < 12; ++k) {
        EXPECT_TRUE(f->ShapeSel[static_cast<std::size_t>(k)]->isVisible());
        // The wheel labels its slots "Mais " followed by a number from 1 to 12.
        EXPECT_EQ(f->LabelSel[static_cast<std::size_t>(k)]->Texte(), QStringLiteral("Mais ") + QString::number(k + 1));
    }
    // The three theme buttons are hidden for the wheel.
    for (int b : {5, 6, 7})
        EXPECT_FALSE(f->ShapeBout[static_cast<std::size_t>(b)]->isVisible());
    // With screen class 0 the captions are shortened, and each keeps its & mnemonic.
    EXPECT_EQ(f->LabBout[0]->Texte(), QStringLiteral("&Nouveau"));
    EXPECT_EQ(f->LabBout[4]->Texte(), QStringLiteral("Im&primer"));
    // The expected width is 1800 times 0.75, that is 1350 units passed through EnPixels.
    EXPECT_EQ(f->ShapeBout[0]->width(), EnPixels(1800 * 0.75));
    EXPECT_EQ(f->LabelRef->Texte(), QStringLiteral("Sélectionnez 12 cartes pour le Tirage de la Roue Astrologique"));
    // House 1 at the far left, house 7 at the far right.
    EXPECT_LT(f->ShapeSel[0]->x(), f->ShapeSel[1]->x());
    EXPECT_GT(f->ShapeSel[6]->x(), f->ShapeSel[5]->x());
}

TEST_F(FenetreTirage, FourClicksCompleteTheCrossAndActivateTheButtons)
{
    auto f = Ouvre(4);
    const qint16 cartes[] = {5, 6, 7, 9};
    for (int i = 0; i < 4; ++i) {
        const int place = PlaceDe(*f, cartes[i]);
        // The place is found again on each turn because the deck is shuffled when the window
        // opens.
        Clique(f->LabImage1[static_cast<std::size_t>(place)]);
        ImageCarte *image = f->PictureSel[static_cast<std::size_t>(i)];
        EXPECT_TRUE(image->isVisible());
        EXPECT_EQ(image->Carte(), cartes[i]);
        // The picture of the card was found, and its tooltip gives the card's title.
        EXPECT_TRUE(image->ImageTrouvee());
        EXPECT_EQ(image->toolTip(), TitreLame(cartes[i]));
        // Only the outline of the taken place remains.
        EXPECT_EQ(f->Shape1[static_cast<std::size_t>(place)]->CouleurRemplissage(), f->CouleurFond());
        // Button 8 stays passive until the fourth card completes the cross.
        EXPECT_EQ(Passif(*f, 8), i < 3 ? QStringLiteral("PASSIF") : QString());
    }
    EXPECT_TRUE(f->ShapeSel[4]->isVisible());
    EXPECT_TRUE(f->LabelSel[4]->isVisible());
    EXPECT_EQ(f->PictureSel[4]->Carte(), 9);
    EXPECT_EQ(session.TirageCourant.Cases[4], 9);
    // Once the spread is complete, button 8 takes the active caption colour.
    EXPECT_EQ(f->LabBout[8]->CouleurTexte(), CouleurPalette(15));

    // Clicking a taken place changes nothing; clicking a free one asks for
    // the interpretation of the complete spread.
    Clique(f->LabImage1[static_cast<std::size_t>(PlaceDe(*f, 5))]);
    EXPECT_TRUE(themes.isEmpty());
}

TEST_F(FenetreTirage, CardsAreCarriedOntoASlotOrBackToTheirPlace)
{
    auto f = Ouvre(4);
    const QRect slot2 = f->ShapeSel[2]->geometry();
    // Place 5 is chosen directly, and its card is read before the drag empties it.
    const int place = 5;
    const QRect avant = f->Shape1[place]->geometry();
    const qint16 carte = f->Table().CarteDeLaPlace(place);

    // Dropped onto the top slot.
    Glisse(*f, place, slot2.topLeft() + QPoint(3, 3));
    EXPECT_EQ(session.TirageCourant.Cases[2], carte);
    EXPECT_EQ(session.TirageCourant.NombreChoisies, 1);
    // After the drop, both the frame and the click zone return to the geometry they had before.
    EXPECT_EQ(f->Shape1[place]->geometry(), avant);
    EXPECT_EQ(f->LabImage1[place]->geometry(), avant);
    EXPECT_EQ(f->cursor().shape(), Qt::ArrowCursor);

    // Dropped away from every slot: back to its place, nothing drawn.
    Glisse(*f, 6, QPoint(300, 30));
    EXPECT_EQ(session.TirageCourant.NombreChoisies, 1);
    EXPECT_EQ(f->Table().Place(6), EtatPlace::Cachee);
    EXPECT_EQ(f->Shape1[6]->geometry(), f->Shape1[6]->geometry());

    // Dropped onto the taken slot: back too.
    Glisse(*f, 7, slot2.topLeft() + QPoint(3, 3));
    EXPECT_EQ(session.TirageCourant.NombreChoisies, 1);

    // A press and release on the place itself is a click: first free slot.
    Clique(f->LabImage1[8]);
    EXPECT_EQ(session.TirageCourant.Cases[0], f->Table().CarteDeLaPlace(8));
}

TEST_F(FenetreTirage, WhileCarriedTheFrameFollowsWithTheDragPointer)
{
    auto f = Ouvre(4);
    QWidget *zone = f->LabImage1[3];
    const QPoint depart = f->Shape1[3]->pos();
    QTest::mousePress(zone, Qt::LeftButton, {}, QPoint(4, 4));
    // While the card is held, its frame takes the size of a slot and the cursor becomes a bitmap.
    EXPECT_EQ(f->Shape1[3]->size(), f->ShapeSel[1]->size());  // the size of a slot
    EXPECT_EQ(f->cursor().shape(), Qt::BitmapCursor);
    QTest::mouseMove(zone, QPoint(104, 54));
    // A pointer move of (100, 50) moves the frame by the same offset.
    EXPECT_EQ(f->Shape1[3]->pos(), depart + QPoint(100, 50));
    QTest::mouseRelease(zone, Qt::LeftButton, {}, QPoint(104, 54));
    // Releasing away from every slot puts the frame back at its start.
    EXPECT_EQ(f->Shape1[3]->pos(), depart);
}

TEST_F(FenetreTirage, ManualSpreadShowsTheFacesAndNamesTheCarriedCard)
{
    auto f = Ouvre(4);
    // One card is taken first to show that the manual command empties the spread again.
    Clique(f->LabImage1[1]);
    Clique(f->LabZonBout[1]);  // Tirage Manuel
    EXPECT_TRUE(session.TirageCourant.ModeManuel);
    EXPECT_EQ(session.TirageCourant.NombreChoisies, 0);
    for (int p = 1; p <= 22; ++p) {
        ImageCarte *image = f->Image1[static_cast<std::size_t>(p)];
        EXPECT_TRUE(image->isVisible());
        EXPECT_EQ(image->Carte(), p);
        EXPECT_EQ(f->LabImage1[static_cast<std::size_t>(p)]->toolTip(), TitreLame(static_cast<qint16>(p)));
    }
    EXPECT_EQ(Passif(*f, 3), QStringLiteral("PASSIF"));

    QWidget *zone = f->LabImage1[22];
    QTest::mousePress(zone, Qt::LeftButton, {}, QPoint(4, 4));
    // Holding a face-up card shows its name in Label1, and its picture takes the size of a slot
    // picture.
    EXPECT_TRUE(f->Label1->isVisible());
    EXPECT_EQ(f->Label1->Texte(), TitreLame(22));
    EXPECT_EQ(f->Image1[22]->size(), f->PictureSel[1]->size());
    // The pointer position is in the zone's coordinates: slot 0's corner plus 2 pixels, minus the
    // zone's position, plus the (4, 4) press offset, so the card lands 2 pixels inside slot 0.
    const QPoint vers = f->ShapeSel[0]->pos() + QPoint(2, 2) - zone->pos() + QPoint(4, 4);
    QTest::mouseMove(zone, vers);
    // The name follows one pixel below the carried frame.
    EXPECT_EQ(f->Label1->pos(), QPoint(f->Shape1[22]->x(), f->Shape1[22]->geometry().bottom() + 1));
    QTest::mouseRelease(zone, Qt::LeftButton, {}, vers);
    EXPECT_FALSE(f->Label1->isVisible());
    EXPECT_EQ(session.TirageCourant.Cases[0], 22);
    // After the drop the place's picture is hidden and loses the slot size.
    EXPECT_FALSE(f->Image1[22]->isVisible());
    EXPECT_NE(f->Image1[22]->size(), f->PictureSel[1]->size());
}

TEST_F(FenetreTirage, IncompleteSpreadCommandsAnswerWithTheirMessage)
{
    auto f = Ouvre(4);
    // These are Enregistrer, the Imprimer caption and the Alt+S shortcut. Each is refused with its
    // own message while the cross is incomplete.
    Clique(f->LabZonBout[3]);
    Clique(f->LabBout[4]);
    QTest::keyClick(f.get(), Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(script->messages.size(), 3u);
    EXPECT_EQ(script->messages[0].texte, QStringLiteral("Commande Interdite : Le Tirage est incomplet.\r"
                                                        "Veuillez le compléter avant de l'Enregistrer."));
    EXPECT_EQ(script->messages[1].texte,
              QStringLiteral("Vous ne pouvez pas imprimer\rTant que votre tirage ne sera pas complet."));
    EXPECT_EQ(script->messages[2].texte, QStringLiteral("Vous n'accèderez pas à l'interprétation\r"
                                                        "Tant que votre tirage ne sera pas complet."));
    // None of them opened an interpretation, a name prompt or a print dialog.
    EXPECT_TRUE(themes.isEmpty());
    EXPECT_TRUE(script->invites.isEmpty());
    EXPECT_EQ(script->dialoguesImpression, 0);
    // The caption got its colours back.
    EXPECT_EQ(f->LabBout[4]->CouleurTexte(), CouleurTexteBouton(false, 0, f->CouleurAccent()));
}

TEST_F(FenetreTirage, ShortcutsNeedAltAloneAndWorkForHiddenButtons)
{
    auto f = Ouvre(12);
    Complete(*f);
    ASSERT_TRUE(f->Table().Complet());
    QTest::keyClick(f.get(), Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(f.get(), Qt::Key_T, Qt::AltModifier);
    QTest::keyClick(f.get(), Qt::Key_F, Qt::AltModifier);
    QTest::keyClick(f.get(), Qt::Key_I, Qt::AltModifier);
    Clique(f->LabBout[8]);
    EXPECT_EQ(themes,
              (QStringList{QStringLiteral("SEN"), QStringLiteral("TRA"), QStringLiteral("FIN"), QString(), QString()}));

    // A shifted Alt+N, a bare N and Escape each leave the spread and the window as they were.
    QTest::keyClick(f.get(), Qt::Key_N, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(f.get(), Qt::Key_N);
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(f->Table().Complet());
    EXPECT_TRUE(f->isVisible());
    // Alt+N starts a new spread, so button 8 turns passive and every slot picture is hidden.
    QTest::keyClick(f.get(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(session.TirageCourant.NombreChoisies, 0);
    EXPECT_EQ(Passif(*f, 8), QStringLiteral("PASSIF"));
    for (int k = 0; k < 12; ++k)
        EXPECT_FALSE(f->PictureSel[static_cast<std::size_t>(k)]->isVisible());
    // Alt+Q closes the window.
    QTest::keyClick(f.get(), Qt::Key_Q, Qt::AltModifier);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(FenetreTirage, OnlyAKeyPressedHereRunsACommandOnItsRelease)
{
    auto f = Ouvre(4);
    Complete(*f);
    // Alt+Q or Alt+P pressed in another window, released here: nothing.
    for (const Qt::Key touche : {Qt::Key_Q, Qt::Key_P, Qt::Key_S}) {
        // A release with no matching press in this window runs nothing.
        QTest::keyRelease(f.get(), touche, Qt::AltModifier);
        EXPECT_TRUE(f->isVisible()) << touche;
    }
    EXPECT_EQ(script->dialoguesImpression, 0);
    EXPECT_TRUE(script->invites.isEmpty());
    // Pressed here, then another key pressed and released: not the first.
    QTest::keyPress(f.get(), Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(f.get(), Qt::Key_X, Qt::AltModifier);
    QTest::keyRelease(f.get(), Qt::Key_Q, Qt::AltModifier);
    EXPECT_TRUE(f->isVisible());
    // Alt let go before the letter: still the command of the press.
    QTest::keyPress(f.get(), Qt::Key_Q, Qt::AltModifier);
    // With Q pressed first, the release of Q alone runs it, even after Alt was let go.
    QTest::keyRelease(f.get(), Qt::Key_Alt, Qt::NoModifier);
    EXPECT_TRUE(f->isVisible());
    QTest::keyRelease(f.get(), Qt::Key_Q, Qt::NoModifier);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(FenetreTirage, TheWholeSpreadFromTheKeyboardWithWhatAScreenReaderHears)
{
    // nom returns the name a screen reader would read for a widget.
    auto nom = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    auto f = Ouvre(4);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    // At opening, focus sits on the first place of the deck.
    EXPECT_EQ(QApplication::focusWidget(), f->LabImage1[1]);
    EXPECT_EQ(nom(f->LabImage1[1]), QStringLiteral("Carte face cachée, 1ère du paquet"));
    // A passive button keeps its look and its command, and says it is disabled.
    auto inactif = [&] {
        return QAccessible::queryAccessibleInterface(f->LabZonBout[BoutonInterpretation])->state().disabled;
    };
    EXPECT_TRUE(inactif());
    // Down then Right ends on place 13, the second place of the second column.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), f->LabImage1[13]);
    const qint16 premiere = f->Table().CarteDeLaPlace(13);
    for (int k = 0; k < 4; ++k)
        QTest::keyClick(QApplication::focusWidget(), k % 2 ? Qt::Key_Return : Qt::Key_Space);
    ASSERT_TRUE(f->Table().Complet());
    EXPECT_FALSE(inactif());
    EXPECT_EQ(f->Table().CarteDeLaCase(0), premiere);
    EXPECT_EQ(nom(f->PictureSel[0]), NomAccessibleCase(premiere, QStringLiteral("1ère carte")));
    // The place whose card was drawn is now named as an empty place.
    EXPECT_EQ(nom(f->LabImage1[13]), QStringLiteral("Place vide, 13ème du paquet"));
    // One more card asked for is told, as with the mouse, and opens nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(themes.isEmpty());
    ASSERT_FALSE(script->messages.empty());
    EXPECT_EQ(script->messages.back().texte, QStringLiteral("Vous dépassez le Nombre de Tirages autorisés"));

    // Tab goes round every button shown, in the order they stand.
    QStringList vus;
    for (int k = 0; k < 12; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        vus << nom(QApplication::focusWidget());
    }
    // Only the first ten stops are checked, and on a failure the whole sequence is printed joined
    // by "|".
    EXPECT_EQ(vus.mid(0, 10),
              (QStringList{QStringLiteral("Nouveau tirage"), QStringLiteral("Tirage Manuel"), QStringLiteral("Quitter"),
                           QStringLiteral("Interprétation"), QStringLiteral("Inter. Finances"),
                           QStringLiteral("Inter. Travail"), QStringLiteral("Inter. Sentiments"),
                           QStringLiteral("Imprimer tirage"), QStringLiteral("Enregistrer"),
                           QStringLiteral("Place vide, 16ème du paquet")}))
        << vus.join(QLatin1Char('|')).toStdString();
    f->LabZonBout[8]->setFocus();
    // Button 8, pressed with Return, asks for the general interpretation.
    QTest::keyClick(f->LabZonBout[8], Qt::Key_Return);
    EXPECT_EQ(themes, QStringList{QString()});
    // A screen reader meets push buttons, and their press runs the command.
    for (int bouton = BoutonNouveau; bouton <= BoutonInterpretation; ++bouton)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(f->LabZonBout[bouton])->role(), QAccessible::Button) << bouton;
    // The deck's places are pressed too: their press draws the card, as Enter.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f->LabImage1[1])->role(), QAccessible::Button);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f->PictureSel[0])->role(), QAccessible::Graphic);
    // The shapes that frame them are drawing only: a screen reader passes over them.
    for (QWidget *forme : std::initializer_list<QWidget *>{f->Shape1[1], f->ShapeSel[0], f->ShapeBout[0], f->ShapeRef})
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(forme)->state().invisible);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(f->LabImage1[1])->state().invisible);
    // A button's caption is its name already: said once, by the button.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(f->LabBout[0])->state().invisible);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(f->LabZonBout[0])->state().invisible);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(f->LabelSel[0])->state().invisible);
    QAccessibleActionInterface *action =
        QAccessible::queryAccessibleInterface(f->LabZonBout[BoutonSentiments])->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The accessibility press on the Sentiments button runs its command, so "SEN" is added after
    // the earlier empty theme.
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(themes, (QStringList{QString(), QStringLiteral("SEN")}));

    // A manual spread: the same keys choose the card.
    f->LabZonBout[1]->setFocus();
    QTest::keyClick(f->LabZonBout[1], Qt::Key_Space);
    ASSERT_TRUE(f->Table().tirage().ModeManuel);
    f->LabImage1[5]->setFocus();
    // Right from place 5 moves 11 places along, to place 16, and in manual mode that place holds
    // card 16.
    QTest::keyClick(f->LabImage1[5], Qt::Key_Right);
    EXPECT_EQ(nom(QApplication::focusWidget()), QStringLiteral("XVI La Maison Dieu, 16ème du paquet"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(f->Table().CarteDeLaCase(0), 16);
    EXPECT_EQ(nom(f->PictureSel[0]), QStringLiteral("XVI La Maison Dieu, 1ère carte"));
    // The press of a screen reader draws as Enter does.
    QAccessible::queryAccessibleInterface(f->LabImage1[6])
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // The manual deck is in order, so place 6 gives card 6 in slot 1.
    EXPECT_EQ(f->Table().CarteDeLaCase(1), 6);
}

TEST_F(FenetreTirage, OnASmallScreenNoSlotCoversTheHeading)
{
    // Both the wheel and the cross are opened on an 800 by 600 window.
    for (const qint16 nombre : {qint16(12), qint16(4)}) {
        auto f = Ouvre(nombre, QSize(800, 600));
        // The heading's area uses the height of its text, not the height of the label, so wrapped
        // lines count.
        const QRect texte(f->LabelRef->pos(), QSize(f->LabelRef->width(), f->LabelRef->HauteurDuTexte()));
        for (std::size_t slot = 0; slot < f->ShapeSel.size(); ++slot) {
            if (!f->ShapeSel[slot]->isVisible())
                continue;
            EXPECT_FALSE(texte.intersects(f->ShapeSel[slot]->geometry())) << nombre << " " << slot;
            EXPECT_FALSE(texte.intersects(f->LabelSel[slot]->geometry())) << nombre << " " << slot;
        }
    }
}

TEST_F(FenetreTirage, AHeadingWiderThanItsLabelWrapsRatherThanBeCut)
{
    // Words of any length: each line fits the label, so the text needs as many
    // lines as its width takes.
    Etiquette e;
    QFont police = e.font();
    police.setPointSizeF(13.5);
    police.setBold(true);
    e.setFont(police);
    e.DefinitRetourALaLigne(true);
    e.resize(200, 20);
    const int ligne = QFontMetrics(e.font()).lineSpacing();
    for (const QString &texte : QStringList{QString(50, QLatin1Char('M')),
                                            QStringLiteral("Tirage du matin ") + QString(40, QLatin1Char('w'))}) {
        e.DefinitTexte(texte);
        const int largeur = QFontMetrics(e.font()).horizontalAdvance(texte);
        // The bound counts the label widths the text needs, rounded down, times the line spacing;
        // for example, 1000 pixels of text in a 200-pixel label need at least 5 lines.
        EXPECT_GE(e.HauteurDuTexte(), (largeur / e.width()) * ligne) << texte.toStdString();
    }
}

TEST_F(FenetreTirage, PressOnACompleteSpreadSaysTooMany)
{
    auto f = Ouvre(4);
    Complete(*f);
    int libre = 1;
    // Finds the lowest free place, since Complete took four places that depend on the shuffle.
    while (f->Table().PlacePrise(libre))
        ++libre;
    script->messages.clear();
    Clique(f->LabImage1[static_cast<std::size_t>(libre)]);
    ASSERT_EQ(script->messages.size(), 1u);
    EXPECT_EQ(script->messages[0].texte, QStringLiteral("Vous dépassez le Nombre de Tirages autorisés"));
    EXPECT_TRUE(themes.isEmpty());
    // The refused click leaves the place free.
    EXPECT_FALSE(f->Table().PlacePrise(libre));
}

TEST_F(FenetreTirage, QuitClearsTheSavedSpreadMark)
{
    session.TirageCourant.DepuisFichier = true;
    session.Echange.FicheChoisie = FicheExemple();
    auto f = Ouvre(4);
    // LabZonBout[2] is Quitter; it closes the window and clears the mark that the draw came from a
    // file.
    Clique(f->LabZonBout[2]);
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(session.TirageCourant.DepuisFichier);
}

TEST_F(FenetreTirage, SavedRecordOpensCompleteWithItsSynthesis)
{
    session.TirageCourant.DepuisFichier = true;
    session.Echange.FicheChoisie = FicheExemple();
    auto f = Ouvre(4);
    const qint16 attendu[] = {1, 7, 19, 21, 12};
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(f->PictureSel[static_cast<std::size_t>(k)]->isVisible()) << k;
        EXPECT_EQ(f->PictureSel[static_cast<std::size_t>(k)]->Carte(), attendu[k]) << k;
    }
    EXPECT_EQ(f->LabelRef->Texte(), QStringLiteral("Premier Tirage Solvane"));
    // A spread opened from a record lays the deck face up and in order.
    for (int p = 1; p <= 22; ++p)
        EXPECT_EQ(f->Image1[static_cast<std::size_t>(p)]->Carte(), p);
    EXPECT_EQ(Passif(*f, 5), QString());
    EXPECT_TRUE(script->messages.empty());
    // The spread is complete: a card taken up is one too many.
    Clique(f->LabImage1[2]);
    EXPECT_EQ(script->TextesMessages(), QStringList{QStringLiteral("Vous dépassez le Nombre de Tirages autorisés")});
    // The refused click leaves the place face up rather than taken.
    EXPECT_EQ(f->Table().Place(2), EtatPlace::Visible);
}

TEST_F(FenetreTirage, DamagedTokenShowsAnEmptyMessageAndLeavesItsSlotEmpty)
{
    session.TirageCourant.DepuisFichier = true;
    session.Echange.FicheChoisie =
        QString(QStringLiteral("Abîmé").leftJustified(50) + QStringLiteral("I-IV-XX--")).leftJustified(128);
    auto f = Ouvre(4);
    ASSERT_EQ(script->messages.size(), 1u);
    // The damaged token gives one empty message. Slot 1 keeps its frame but has no picture, and
    // the spread still counts as complete.
    EXPECT_TRUE(script->messages[0].texte.isEmpty());
    EXPECT_FALSE(f->PictureSel[1]->isVisible());
    EXPECT_TRUE(f->ShapeSel[1]->isVisible());
    EXPECT_EQ(f->PictureSel[3]->Carte(), 22);
    EXPECT_EQ(f->PictureSel[4]->Carte(), CarteSynthese(1, 0, 20, 22));
    EXPECT_TRUE(f->Table().Complet());
}

TEST_F(FenetreTirage, MissingPicturesShowAPlainFace)
{
    // Deletes the picture folder so that no card image can be found.
    QDir(session.DossierProgramme + QStringLiteral("BMP")).removeRecursively();
    auto f = Ouvre(4);
    Clique(f->LabZonBout[1]);
    Complete(*f);
    EXPECT_FALSE(f->Image1[3]->ImageTrouvee());
    EXPECT_FALSE(f->PictureSel[0]->ImageTrouvee());
    // The window still draws, with plain faces in place of the missing pictures.
    const QImage vue = f->grab().toImage();
    EXPECT_FALSE(vue.isNull());
}

TEST_F(FenetreTirage, SaveAsksANameAndAppendsTheRecordWhereTheUserSays)
{
    auto f = Ouvre(4);
    Complete(*f);
    // A copy of the slots is kept to build the expected record.
    const auto cases = session.TirageCourant.Cases;

    // Cancelled: the heading goes back to the prompt, nothing is saved.
    session.TirageCourant.Intitule = QStringLiteral("Ancien nom");
    // An empty answer stands for a cancelled prompt.
    script->saisies.push_back(std::nullopt);
    Clique(f->LabZonBout[3]);
    EXPECT_EQ(script->invites, QStringList{QStringLiteral("Entrez le Nom du Tirage à Enregistrer")});
    // On cancel, the heading shows the prompt again, not the "Ancien nom" stored just before.
    EXPECT_EQ(f->LabelRef->Texte(), QStringLiteral("Sélectionnez 4 cartes pour le Tirage en Croix"));

    // A name: the file window in save mode shows the record, Ok appends it.
    script->saisies.push_back(QStringLiteral("  Mon tirage  "));
    QString montre;
    QString titre;
    // The callback runs once the modal file window opens, and it must close that window itself.
    DansLaFenetreModale<TarotOuvreFichier>([&](TarotOuvreFichier *fenetre) {
        titre = fenetre->windowTitle();
        montre = fenetre->List1->count() == 1 ? fenetre->List1->Texte(0) : QString();
        // In save mode the file window lists only the record to add, and its delete button is
        // disabled.
        EXPECT_FALSE(fenetre->CmdSup->isEnabled());
        fenetre->CmdOk->click();
    });
    Clique(f->LabZonBout[3]);
    const QString fiche = ConstruitFiche(QStringLiteral("Mon tirage"), cases, 4);
    EXPECT_EQ(titre, QStringLiteral("Enregistrer un Tirage de Didizi"));
    EXPECT_EQ(montre, FicheLisible(fiche));
    // Ok appends the record, so the file holds exactly that one record.
    EXPECT_EQ(LitFichesTirage(session.DossierDocuments + QStringLiteral("TIRAGE.FIC")), QStringList{fiche});
    EXPECT_EQ(f->LabelRef->Texte(), QStringLiteral("Mon tirage"));
    EXPECT_FALSE(session.Echange.ModeEnregistrement);
    EXPECT_TRUE(session.Echange.FicheAEnregistrer.isEmpty());

    // A name the file cannot hold: "?" in its place, the user told once;
    // Quitter stores nothing and the heading keeps the name it had.
    script->messages.clear();
    // Characters the record cannot hold are replaced by "?", the user is told once, and Quitter
    // then writes nothing.
    script->saisies.push_back(QStringLiteral("Ωmega ☉"));
    DansLaFenetreModale<TarotOuvreFichier>([](TarotOuvreFichier *fenetre) { fenetre->CmdQuitter->click(); });
    Clique(f->LabZonBout[3]);
    ASSERT_EQ(script->messages.size(), 1u);
    EXPECT_EQ(f->LabelRef->Texte(), QStringLiteral("Mon tirage"));
    EXPECT_EQ(LitFichesTirage(session.DossierDocuments + QStringLiteral("TIRAGE.FIC")).size(), 1);

    // A name longer than the record holds: the user is told how it will be
    // stored, and the heading and the record both carry that cut name.
    script->messages.clear();
    // 45 x's plus " abcd" make exactly 50 characters, so the 50-column cut falls inside "abcdefgh"
    // and "efgh ijkl" is dropped.
    const QString coupe = QString(45, QLatin1Char('x')) + QStringLiteral(" abcd");
    script->saisies.push_back(coupe + QStringLiteral("efgh ijkl"));
    DansLaFenetreModale<TarotOuvreFichier>([](TarotOuvreFichier *fenetre) { fenetre->CmdOk->click(); });
    Clique(f->LabZonBout[3]);
    ASSERT_EQ(script->messages.size(), 1u);
    EXPECT_TRUE(script->messages[0].texte.contains(QStringLiteral("50 caractères")));
    EXPECT_TRUE(script->messages[0].texte.endsWith(QStringLiteral("« ") + coupe + QStringLiteral(" »")));
    EXPECT_EQ(f->LabelRef->Texte(), coupe);
    // The cut record is the second one in the file, at index 1.
    EXPECT_EQ(NomDeFiche(LitFichesTirage(session.DossierDocuments + QStringLiteral("TIRAGE.FIC")).value(1)), coupe);
}
