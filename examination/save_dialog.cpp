/*
 * Routes every save-file question through one replaceable handler, which by default runs a Qt save
 * dialog, so tests can answer without a window.
 */
#include "examination/save_dialog.h"

#include <QFileDialog>
#include <utility>

namespace {

std::optional<QString> RunFileDialog(QWidget* parent, const SaveDialogSettings& settings)
{
    QFileDialog dialog(parent, settings.title, settings.directory, settings.filter);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(settings.defaultSuffix);
    // With DontConfirmOverwrite off, the dialog asks before an existing file is accepted.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.selectFile(settings.fileName);
    // A rejected dialog, or an accepted one without a file, gives no name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

SaveDialogHandler& Handler()
{
    // Initialised on first use with the real dialog.
    static SaveDialogHandler handler = RunFileDialog;
    return handler;
}

}

SaveDialogHandler SetSaveDialogHandler(SaveDialogHandler handler)
{
    // std::exchange installs the new handler and returns the old one, so a test can put it back.
    return std::exchange(Handler(), std::move(handler));
}

std::optional<QString> AskSaveFileName(QWidget* parent, const SaveDialogSettings& settings)
{
    return Handler()(parent, settings);
}
