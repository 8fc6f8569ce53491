// The About window: product, version, maker, and the card shown.
#pragma once

#include <QDialog>

class QPixmap;

class FrmAPropos : public QDialog {
    Q_OBJECT
public:
    // `image`: the card shown by the main window; the program's icon when
    // it is null.
    FrmAPropos(const QPixmap &image, QWidget *parent);
};
