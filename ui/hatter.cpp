/*
 * Builds the frameless background window, filled with the palette's button colour and sized to the
 * primary screen when there is one.
 */
#include "ui/hatter.h"

#include <QGuiApplication>
#include <QScreen>

THatterForm::THatterForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("HatterForm"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
}
