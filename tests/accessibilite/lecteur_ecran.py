"""What a screen reader sees of Velarcane, through the desktop accessibility
bus: every window's tree, a cross spread drawn with its actions alone, the
interpretation read back, the spread saved, opened again and deleted
through the file window, the wheel drawn and read, every tab and position
of both courses, a training session answered.

    lecteur_ecran.py PROGRAM

Run on a session bus with the accessibility bus started (sous_atspi.sh).
Exit 0: all is well; 1: a fault, told on stderr; 77: the bus cannot be
reached.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

SAUTE = 77
erreurs = []


def echec(message):
    erreurs.append(message)
    print("ÉCHEC : " + message, file=sys.stderr)


def attend(quoi, condition, delai=30.0):
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        try:
            r = condition()
        except Exception:  # the tree changes under our feet: ask again
            r = None
        if r:
            return r
        time.sleep(0.1)
    raise SystemExit("ÉCHEC : " + quoi + " (pas dans les " + str(int(delai)) + " s)")


try:
    import pyatspi
except Exception as e:  # the packages are there, the bus is not
    print("accessibilité : bus d'accessibilité injoignable (" + str(e) + ") : test sauté", file=sys.stderr)
    sys.exit(SAUTE)

# A command that opens a modal window answers once the window closes: the
# call returns on its time limit while the window is up.
pyatspi.setTimeout(2000, 15000)


def etats(a):
    return a.getState()


def visible(a):
    s = etats(a)
    return s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_VISIBLE)


def enfants(a):
    for i in range(a.childCount):
        try:
            c = a.getChildAtIndex(i)
        except Exception:
            c = None
        if c is not None:
            yield c


def parcourt(a, profondeur=0):
    yield a
    if profondeur > 40:
        return
    for c in enfants(a):
        if visible(c):
            yield from parcourt(c, profondeur + 1)


def chemin(a):
    parties = []
    while a is not None and a.getRole() != pyatspi.ROLE_APPLICATION:
        parties.append(a.getRoleName() + (" « " + a.name + " »" if a.name else ""))
        a = a.parent
    return " / ".join(reversed(parties))


ROLES_FENETRE = {pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW, pyatspi.ROLE_ALERT}
ROLES_NOMMES = {pyatspi.ROLE_IMAGE, pyatspi.ROLE_LIST, pyatspi.ROLE_TEXT, pyatspi.ROLE_PUSH_BUTTON,
                pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_PAGE_TAB,
                pyatspi.ROLE_PAGE_TAB_LIST} | ROLES_FENETRE


def verifie_noms(fenetre, quoi):
    """Every window, list, picture, text box and focusable item has a name."""
    vus = 0
    for a in parcourt(fenetre):
        vus += 1
        role = a.getRole()
        focalisable = etats(a).contains(pyatspi.STATE_FOCUSABLE)
        # A scroll bar of a text or list is part of it; a list's rows are
        # named by their text.
        if role == pyatspi.ROLE_SCROLL_BAR and a.parent is not None and a.parent.getRole() == pyatspi.ROLE_FILLER:
            continue
        if role in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_MENU_ITEM,
                    pyatspi.ROLE_SEPARATOR):
            continue
        # A panel inside a window shares the role of a window with it.
        if role in ROLES_FENETRE and a.parent is not None and a.parent.getRole() != pyatspi.ROLE_APPLICATION \
                and not focalisable:
            continue
        if (focalisable or role in ROLES_NOMMES) and not a.name.strip():
            echec(quoi + " : sans nom : " + chemin(a))
    if vus < 3:
        echec(quoi + " : arbre presque vide (" + str(vus) + ")")


def application(nom):
    bureau = pyatspi.Registry.getDesktop(0)
    for app in enfants(bureau):
        if app.name == nom:
            return app
    return None


def fenetre(app, condition):
    for f in enfants(app):
        if f.getRole() in ROLES_FENETRE and visible(f) and condition(f):
            return f
    return None


def cherche(racine, role, condition=lambda a: True):
    for a in parcourt(racine):
        if a.getRole() == role and condition(a):
            return a
    return None


def agit(a, nom_action="Press"):
    action = a.queryAction()
    noms = [action.getName(i) for i in range(action.nActions)]
    indice = next((i for i, n in enumerate(noms) if n.lower() in (nom_action.lower(), "press", "click")), None)
    if indice is None:
        echec(chemin(a) + " : aucune action « " + nom_action + " » (" + ", ".join(noms) + ")")
        return
    try:
        action.doAction(indice)
    except Exception:
        pass  # a modal window keeps the answer back: what follows is checked


def menu(app, principale, titre_menu, titre_entree):
    barre = attend("la barre de menus", lambda: cherche(principale, pyatspi.ROLE_MENU_BAR))
    for m in enfants(barre):
        if m.name == titre_menu:
            for popup in enfants(m):
                for entree in enfants(popup):
                    if entree.name == titre_entree:
                        agit(entree, "Press")
                        return
    raise SystemExit("ÉCHEC : pas d'entrée « " + titre_entree + " » dans « " + titre_menu + " »")


NOM_ENREGISTRE = "Croix par le bus"
ROLES_SAISIE = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)


def bouton(racine, nom):
    return cherche(racine, pyatspi.ROLE_PUSH_BUTTON, lambda a: a.name == nom)


def enregistre(app, tirage):
    """The spread saved under a name typed through the bus, in the file
    window's save mode."""
    agit(attend("le bouton Enregistrer", lambda: bouton(tirage, "Enregistrer")))
    saisie = attend("la question du nom", lambda: fenetre(app, lambda f: f.name == "Enregistrer le Tirage"))
    champ = attend("le champ du nom", lambda: next(
        (a for a in parcourt(saisie) if a.getRole() in ROLES_SAISIE), None))
    champ.queryEditableText().setTextContents(NOM_ENREGISTRE)
    agit(attend("le bouton OK", lambda: bouton(saisie, "OK")))
    fichier = attend("la fenêtre d'enregistrement", lambda: fenetre(
        app, lambda f: f.name == "Enregistrer un Tirage de Didizi"))
    verifie_noms(fichier, "fenêtre d'enregistrement")
    liste = attend("la liste des tirages", lambda: cherche(
        fichier, pyatspi.ROLE_LIST, lambda a: a.name == "Tirages enregistrés"))
    attend("le tirage à enregistrer se lit avec ses cartes", lambda: any(
        c.name.startswith(NOM_ENREGISTRE + "\u00a0: ") and " - " in c.name for c in enfants(liste)))
    agit(bouton(fichier, "Ok"))
    attend("la fenêtre d'enregistrement se ferme", lambda: not fenetre(
        app, lambda f: f.name == "Enregistrer un Tirage de Didizi"))
    attend("l'intitulé du tirage prend le nom", lambda: cherche(
        tirage, pyatspi.ROLE_LABEL, lambda a: a.name == NOM_ENREGISTRE))


def rouvre(app, principale):
    """The saved spread chosen in the file window and opened again."""
    menu(app, principale, "Fichier", "Ouvrir...")
    fichier = attend("la fenêtre d'ouverture", lambda: fenetre(app, lambda f: f.name == "Ouvrir un Tirage de Didizi"))
    verifie_noms(fichier, "fenêtre d'ouverture")
    liste = attend("la liste des tirages", lambda: cherche(
        fichier, pyatspi.ROLE_LIST, lambda a: a.name == "Tirages enregistrés"))
    lignes = list(enfants(liste))
    rang = next((i for i, c in enumerate(lignes) if c.name.startswith(NOM_ENREGISTRE + "\u00a0: ")), None)
    if rang is None:
        raise SystemExit("ÉCHEC : le tirage enregistré n'est pas dans la liste : " + repr([c.name for c in lignes]))
    choisit(liste, lignes, rang)
    agit(bouton(fichier, "Ok"))
    tirage = attend("le tirage rouvert", lambda: fenetre(app, lambda f: f.name == "Tarot"))
    attend("le tirage rouvert porte son nom", lambda: cherche(
        tirage, pyatspi.ROLE_LABEL, lambda a: a.name == NOM_ENREGISTRE))
    attend("ses cartes sont posées", lambda: cherche(tirage, pyatspi.ROLE_IMAGE, lambda a: "ynthèse" in a.name))
    agit(bouton(tirage, "Quitter"))
    attend("le tirage rouvert se ferme", lambda: not fenetre(app, lambda f: f.name == "Tarot"))


def entrainement(app, principale):
    """A whole training session answered through the bus: the clue read, an
    answer pressed, its verdict heard, the next question asked for."""
    menu(app, principale, "Entraînement", "Séance d’entraînement")
    seance = attend("la séance d'entraînement", lambda: fenetre(app, lambda f: f.name == "Séance d’entraînement"))
    indices = 0
    for n in range(12):
        # The next question, or the score once the last is answered.
        progression = "Question " + str(n + 1) + " sur "
        attend("la question " + str(n + 1) + " ou le score", lambda: cherche(
            seance, pyatspi.ROLE_LABEL, lambda a: a.name.startswith((progression, "Score"))))
        fin = bouton(seance, "Fermer")
        if fin is not None and visible(fin):
            break
        verifie_noms(seance, "entraînement, question " + str(n + 1))
        for a in parcourt(seance):
            if a.getRole() == pyatspi.ROLE_LABEL and a.name.startswith(("Mots clés : ", "Position et thème : ")):
                indices += 1
                if len(a.name.split(" : ", 1)[1].strip()) < 3:
                    echec("l'indice est exposé sans son texte : " + repr(a.name))
        reponse = attend("une réponse", lambda: cherche(
            seance, pyatspi.ROLE_PUSH_BUTTON, lambda a: a.name.startswith("1 : ")))
        agit(reponse)
        suite = attend("le verdict", lambda: cherche(
            seance, pyatspi.ROLE_PUSH_BUTTON,
            lambda a: a.name in ("Suivante", "Terminer") and a.description.startswith(("Juste", "Non"))))
        agit(suite)
    else:
        echec("la séance ne finit pas après 12 questions")
    score = attend("le score", lambda: cherche(seance, pyatspi.ROLE_LABEL, lambda a: a.name.startswith("Score")))
    if indices == 0:
        echec("aucune question à indice dans la séance : " + score.name)
    agit(bouton(seance, "Fermer"))
    attend("la séance se ferme", lambda: not fenetre(app, lambda f: f.name == "Séance d’entraînement"))


def autre(app, principale, titre_menu, entree):
    """A window opened from the menu: every item of it named."""
    menu(app, principale, titre_menu, entree)
    ouverte = attend("la fenêtre de « " + entree + " »", lambda: fenetre(
        app, lambda f: not f.name.startswith("Didizi")))
    verifie_noms(ouverte, entree)
    fermer = cherche(ouverte, pyatspi.ROLE_PUSH_BUTTON, lambda a: a.name in ("Fermer", "OK"))
    if fermer is not None:
        agit(fermer)
        attend("« " + entree + " » se ferme", lambda: not fenetre(app, lambda f: not f.name.startswith("Didizi")))


def lit_interpretation(app, tirage):
    """The interpretation of a complete spread opened with its button, its
    text read through the bus, closed with Quitter."""
    bouton_ = cherche(tirage, pyatspi.ROLE_PUSH_BUTTON, lambda a: a.name == "Interprétation")
    attend("Interprétation devient active", lambda: etats(bouton_).contains(pyatspi.STATE_ENABLED))
    agit(bouton_)
    interpretation = attend("l'interprétation s'ouvre", lambda: fenetre(
        app, lambda f: f.name not in ("Tarot",) and not f.name.startswith("Didizi")))
    verifie_noms(interpretation, "interprétation")
    texte = attend("le texte de l'interprétation", lambda: cherche(interpretation, pyatspi.ROLE_TEXT))
    lu = texte.queryText().getText(0, -1)
    if len(lu.strip()) < 200:
        echec("le texte de l'interprétation lu par le bus est trop court : " + repr(lu[:200]))
    agit(cherche(interpretation, pyatspi.ROLE_PUSH_BUTTON, lambda a: a.name == "Quitter"))
    attend("l'interprétation se ferme", lambda: fenetre(app, lambda f: f.name == "Tarot") and not fenetre(
        app, lambda f: f.name not in ("Tarot",) and not f.name.startswith("Didizi")))


def roue(app, principale):
    """The wheel's twelve houses drawn through the deck's actions, then
    interpreted."""
    menu(app, principale, "Tarot Astrologique", "Nouveau Tirage (Interprétation)")
    tirage = attend("la fenêtre de la roue", lambda: fenetre(app, lambda f: f.name == "Tarot"))
    for n in range(12):
        place = attend("une carte face cachée", lambda: cherche(
            tirage, pyatspi.ROLE_PUSH_BUTTON, lambda a: a.name.startswith("Carte face cachée")))
        agit(place)
        maison = ", Maison " + str(n + 1)
        attend("la maison " + str(n + 1) + " est posée", lambda: cherche(
            tirage, pyatspi.ROLE_IMAGE, lambda a: a.name.endswith(maison)))
    verifie_noms(tirage, "roue complète")
    lit_interpretation(app, tirage)
    agit(bouton(tirage, "Quitter"))
    attend("la roue se ferme", lambda: not fenetre(app, lambda f: f.name == "Tarot"))


def supprime(app, principale):
    """The saved spread deleted on purpose: its button, then Oui to a
    question whose default is Non."""
    menu(app, principale, "Fichier", "Ouvrir...")
    fichier = attend("la fenêtre d'ouverture", lambda: fenetre(app, lambda f: f.name == "Ouvrir un Tirage de Didizi"))
    liste = attend("la liste des tirages", lambda: cherche(
        fichier, pyatspi.ROLE_LIST, lambda a: a.name == "Tirages enregistrés"))
    lignes = list(enfants(liste))
    rang = next((i for i, c in enumerate(lignes) if c.name.startswith(NOM_ENREGISTRE + "\u00a0: ")), None)
    if rang is None:
        raise SystemExit("ÉCHEC : le tirage à supprimer n'est pas dans la liste")
    choisit(liste, lignes, rang)
    agit(bouton(fichier, "Supprimer"))
    question = attend("la question avant de supprimer", lambda: fenetre(
        app, lambda f: f.name != fichier.name and bouton(f, "Non") is not None))
    if not etats(bouton(question, "Non")).contains(pyatspi.STATE_IS_DEFAULT):
        echec("la question avant de supprimer n'a pas Non pour défaut")
    agit(bouton(question, "Oui"))
    attend("le tirage supprimé quitte la liste", lambda: not any(
        c.name.startswith(NOM_ENREGISTRE + "\u00a0: ") for c in enfants(liste)))
    agit(bouton(fichier, "Quitter"))
    attend("la fenêtre d'ouverture se ferme", lambda: not fenetre(
        app, lambda f: f.name == "Ouvrir un Tirage de Didizi"))


CHOIX_COURS = re.compile(r"^(Lame|Exercice|Corrigé) (\d+) sur (\d+)$")


def carte_agrandie(app):
    return fenetre(app, lambda f: f.description == "Carte agrandie")


def cours(app, principale, titre_menu):
    """Every tab of a course, and on each every position of its chooser,
    reached through the bus: the chooser says what it chooses, and on the
    lesson tab the enlarged card follows it."""
    menu(app, principale, titre_menu, "La Méthode...")
    fenetre_cours = attend("le cours s'ouvre", lambda: fenetre(app, lambda f: f.name.startswith("Le T")))
    onglets = attend("les onglets du cours", lambda: cherche(fenetre_cours, pyatspi.ROLE_PAGE_TAB_LIST))
    for onglet in [o.name for o in enfants(onglets) if o.getRole() == pyatspi.ROLE_PAGE_TAB]:
        agit(cherche(onglets, pyatspi.ROLE_PAGE_TAB, lambda a: a.name == onglet))
        # The tab bar is named for its current tab.
        attend("l'onglet " + onglet + " s'ouvre", lambda: onglets.name == onglet)
        quoi = titre_menu + ", " + onglet
        verifie_noms(fenetre_cours, quoi)
        choix = cherche(fenetre_cours, pyatspi.ROLE_SCROLL_BAR, lambda a: CHOIX_COURS.match(a.name) is not None)
        if choix is None:
            continue
        # A correction opens where its exercise was left.
        genre, premier, nombre = CHOIX_COURS.match(choix.name).groups()
        for k in range(int(premier) - 1, 0, -1):
            agit(choix, "Decrease")
            nom = genre + " " + str(k) + " sur " + nombre
            attend(quoi + " : « " + nom + " » en reculant", lambda: choix.name == nom)
        if not etats(choix).contains(pyatspi.STATE_FOCUSABLE):
            echec(quoi + " : « " + choix.name + " » ne prend pas le clavier")
        if genre == "Lame":
            carte = carte_agrandie(app)
            if carte is None:
                echec(quoi + " : pas de carte agrandie")
            elif cherche(carte, pyatspi.ROLE_IMAGE, lambda a: a.name == carte.name) is None:
                echec(quoi + " : la carte agrandie ne montre pas d'image nommée « " + carte.name + " »")
        for k in range(2, int(nombre) + 1):
            # The window's name read afresh: the bus keeps the name it read
            # last on the object it handed out.
            avant = carte_agrandie(app).name if genre == "Lame" else None
            agit(choix, "Increase")
            nom = genre + " " + str(k) + " sur " + nombre
            attend(quoi + " : « " + nom + " »", lambda: choix.name == nom)
            if avant is not None:
                attend(quoi + " : la carte agrandie suit « " + nom + " »", lambda: carte_agrandie(app).name != avant)
        verifie_noms(fenetre_cours, quoi + " (fin)")
    agit(bouton(fenetre_cours, "Quitter"))
    attend("le cours se ferme", lambda: not fenetre(app, lambda f: f.name.startswith("Le T")))


def choisit(liste, lignes, rang):
    # The toolkit's lists offer the selection interface only in its newer
    # versions; a row's own Toggle action selects it everywhere.
    try:
        liste.querySelection().selectChild(rang)
    except NotImplementedError:
        agit(lignes[rang], "Toggle")


def principal():
    programme = sys.argv[1]
    travail = tempfile.mkdtemp()
    maison = os.path.join(travail, "maison")
    os.makedirs(os.path.join(maison, "Documents"))
    run = os.path.join(travail, "run")
    os.makedirs(run, mode=0o700)
    env = dict(os.environ, HOME=maison, XDG_CONFIG_HOME=maison + "/.config",
               XDG_DATA_HOME=maison + "/.local/share", XDG_RUNTIME_DIR=run,
               VELARCANE_REGISTRE=travail + "/registre.ini", VELARCANE_IMPRESSION="pdf:" + travail + "/tirage.pdf",
               QT_QPA_PLATFORM="xcb", LANG="fr_FR.UTF-8", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1")
    journal = open(os.path.join(travail, "programme.log"), "w")
    processus = subprocess.Popen([programme], env=env, stdout=journal, stderr=subprocess.STDOUT)
    try:
        # The first start beside a loaded test run (fonts, splash, checks) once
        # took longer than the usual 30 s; a hang still fails, only later.
        app = attend("le programme paraît sur le bus d'accessibilité", lambda: application("Velarcane"),
                     delai=90.0)
        principale = attend("la fenêtre principale", lambda: fenetre(app, lambda f: f.name.startswith("Didizi")))
        verifie_noms(principale, "fenêtre principale")

        # The cross spread, from the menu, drawn through the cards' actions.
        menu(app, principale, "Tirage en Croix", "Nouveau Tirage (Interprétation)")
        tirage = attend("la fenêtre du tirage", lambda: fenetre(app, lambda f: f.name == "Tarot"))
        attend("le paquet", lambda: cherche(tirage, pyatspi.ROLE_PUSH_BUTTON, lambda a: "du paquet" in a.name))
        verifie_noms(tirage, "tirage (vide)")
        inactif = attend("le bouton Interprétation", lambda: cherche(
            tirage, pyatspi.ROLE_PUSH_BUTTON, lambda a: a.name == "Interprétation"))
        if etats(inactif).contains(pyatspi.STATE_ENABLED):
            echec("Interprétation se dit active avant que le tirage soit complet")
        for n in range(4):
            place = attend("une carte face cachée", lambda: cherche(
                tirage, pyatspi.ROLE_PUSH_BUTTON, lambda a: a.name.startswith("Carte face cachée")))
            agit(place)
            attend("la carte " + str(n + 1) + " est posée", lambda: cherche(
                tirage, pyatspi.ROLE_IMAGE, lambda a: a.name.endswith(("1ère carte", "2ème carte", "3ème carte",
                                                                       "4ème carte")[n])))
        attend("la synthèse est posée", lambda: cherche(tirage, pyatspi.ROLE_IMAGE, lambda a: "ynthèse" in a.name))
        verifie_noms(tirage, "tirage complet")
        lit_interpretation(app, tirage)
        enregistre(app, tirage)
        agit(cherche(tirage, pyatspi.ROLE_PUSH_BUTTON, lambda a: a.name == "Quitter"))
        attend("le tirage se ferme", lambda: not fenetre(app, lambda f: f.name == "Tarot"))
        rouvre(app, principale)

        supprime(app, principale)
        roue(app, principale)
        for titre_menu in ("Tirage en Croix", "Tarot Astrologique"):
            cours(app, principale, titre_menu)

        entrainement(app, principale)
        for titre_menu, entree in (("Entraînement", "Progrès..."), ("?", "A propos de"),
                                   ("Journal", "Journal des tirages...")):
            autre(app, principale, titre_menu, entree)
    finally:
        processus.terminate()
        try:
            processus.wait(10)
        except subprocess.TimeoutExpired:
            processus.kill()
    if erreurs:
        sys.exit(1)
    print("accessibilité : tout va bien")


if __name__ == "__main__":
    principal()
