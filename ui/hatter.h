#pragma once
#include <QWidget>

// The background window: borderless, filling the screen, empty. It hides the
// desktop and the main window while the subject answers.
class THatterForm : public QWidget {
    Q_OBJECT
public:
    explicit THatterForm(QWidget* parent = nullptr);
};
