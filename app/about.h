#pragma once
#include <QDialog>

// "Programinfó": the program's name, date of last modification and maker.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};
