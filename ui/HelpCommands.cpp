// The help command, the web-site line and the About message.
#include <QFileInfo>
#include <stdexcept>

#include "Help.h"
#include "Layout.h"
#include "Main.h"

namespace medcalc {

QString TVesmiraDlg::AppBaseName() {
    if (FAppBaseName.isEmpty()) FAppBaseName = BaseNameOf(FPlatform.ExecutablePath());
    return FAppBaseName;
}

QString TVesmiraDlg::FindHelpFile(const QString& code) {
    return medcalc::FindHelpFile(HelpFolders(FPlatform.ExecutablePath()), AppBaseName(), code,
                                 [this](const QString& path) { return FPlatform.FileExists(path); });
}

void TVesmiraDlg::ShellOpen(const QString& target) {
    FPlatform.SetScreenCursor(TScreenCursor::HourGlass);
    TOpenOutcome outcome;
    try {
        outcome = FPlatform.OpenDocument(target);
    } catch (...) {
        FPlatform.SetScreenCursor(TScreenCursor::Default);
        throw;
    }
    FPlatform.SetScreenCursor(TScreenCursor::Default);
    if (!outcome.Succeeded()) throw std::runtime_error(OpenFailureMessage(outcome).toStdString());
}

void TVesmiraDlg::HelpExecute() {
    Guarded([this] {
        QString candidate = FindHelpFile(UserLanguageCode(FPlatform.UserLanguage()));
        if (!FPlatform.FileExists(candidate)) candidate = FindHelpFile(QString::fromLatin1(kFallbackLanguage));
        if (FPlatform.FileExists(candidate)) {
            ShellOpen(candidate);
        } else {
            FPlatform.MessageBox(this, HelpNotFoundText(candidate), QStringLiteral("File not found"),
                                 TMessageIcon::Information);
        }
    });
}

void TVesmiraDlg::Label16Click() {
    Guarded([this] { ShellOpen(QString::fromUtf8(kWebSiteAddress)); });
}

void TVesmiraDlg::mi_AboutClick() {
    Guarded([this] { FPlatform.InformationMessage(AboutText(windowTitle())); });
}

}  // namespace medcalc
