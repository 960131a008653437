#pragma once
// The main window's save dialog: the platform's common dialog that asks for a
// file name, behind a seam that tests answer.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

struct SaveDialogSettings {
    QString title;
    QString filter;         // one entry: its description, then the pattern in parentheses
    QString defaultSuffix;  // added to a name typed without an extension
    QString directory;      // the folder it opens in
    QString fileName;       // the proposed name
    // Overwriting an existing file always asks first.
};

// The chosen file's full path; none when the examiner cancelled.
using SaveDialogHandler = std::function<std::optional<QString>(QWidget* parent, const SaveDialogSettings& settings)>;

// Installs a handler in place of the real dialog and returns the one it replaces.
SaveDialogHandler SetSaveDialogHandler(SaveDialogHandler handler);

std::optional<QString> AskSaveFileName(QWidget* parent, const SaveDialogSettings& settings);
