#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;

// The first start on a machine without an installation folder: the examiner
// chooses the access password, typed twice and masked.
class TElsoInditas : public QDialog {
    Q_OBJECT
public:
    explicit TElsoInditas(QWidget* parent = nullptr);

    QString Password() const;

    QLineEdit* Edit1;  // the password
    QLineEdit* Edit2;  // the same again
    QLabel* Hiba;      // why the password was not taken

public slots:
    // Closes only on a password typed the same twice that the password file
    // can hold; otherwise says why and asks again.
    void OKClick();
};

// Start-up, before the windows: with no installation folder the examiner
// chooses the access password, the installation is laid out with it and the
// program says where the data lives. False when the examiner cancelled (then
// nothing was created) or the installation could not be laid out (reported):
// the program ends. With an installation folder nothing happens.
bool FirstStart();
