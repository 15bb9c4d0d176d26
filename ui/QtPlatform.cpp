#include "QtPlatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QUrl>
#include <QWidget>

#include "FileAccess.h"
#include "MonitorFit.h"
#include "PositionFile.h"
#include "ProgramName.h"

namespace medcalc {

namespace {

QMessageBox::Icon BoxIcon(TMessageIcon icon) {
    switch (icon) {
    case TMessageIcon::None: return QMessageBox::NoIcon;
    case TMessageIcon::Information: return QMessageBox::Information;
    case TMessageIcon::Warning: return QMessageBox::Warning;
    case TMessageIcon::Stop: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

void ShowBox(QWidget* owner, const QString& text, const QString& caption, TMessageIcon icon) {
    QMessageBox box(BoxIcon(icon), caption, text, QMessageBox::Ok, owner);
    box.exec();
}

QString Title() { return ProgramNames(QCoreApplication::applicationFilePath()).title; }

// How long ShellOpen waits for the opener to end.
constexpr int kOpenerWaitMs = 5000;

}  // namespace

void TQtPlatform::Beep() { QApplication::beep(); }

// The desktop's opener, run directly (no shell) so that its exit status is
// the honest outcome: QDesktopServices::openUrl answers true as soon as a
// launcher starts, even when the document then fails to open.
TOpenOutcome TQtPlatform::OpenDocument(const QString& target) {
    // The opener takes a path or an address; a path opens as a local file.
    const QString argument = QFileInfo(target).isAbsolute() ? QUrl::fromLocalFile(target).toString() : target;
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({argument});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->start();
    if (!opener->waitForStarted()) {
        delete opener;
        return {kOpenerMissing, OpenerErrorText(kOpenerMissing)};
    }
    // On a desktop the opener hands the target over and ends at once.
    // Without one it runs the program itself and ends with it: a program
    // still running after the wait has started, and keeps running.
    if (!opener->waitForFinished(kOpenerWaitMs)) {
        QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
        return {};
    }
    const int code = opener->exitStatus() == QProcess::NormalExit ? opener->exitCode() : kOpenerCrashed;
    delete opener;
    return code == 0 ? TOpenOutcome{} : TOpenOutcome{code, OpenerErrorText(code)};
}

void TQtPlatform::InformationMessage(const QString& text) {
    // No owner: the box is centred on the screen. Lines joined by CR LF
    // show as lines.
    ShowBox(nullptr, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), Title(), TMessageIcon::None);
}

void TQtPlatform::MessageBox(QWidget* owner, const QString& text, const QString& caption, TMessageIcon icon) {
    ShowBox(owner, text, caption, icon);
}

void TQtPlatform::ErrorBox(const QString& message) {
    ShowBox(QApplication::activeWindow(), ErrorBoxText(message), Title(), TMessageIcon::Stop);
}

bool TQtPlatform::CtrlKeyDown() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); }

QString TQtPlatform::UserLanguage() {
    const QString name = QLocale::system().name();  // "ru_RU", or "C"
    const QString language = name.section(u'_', 0, 0).toLower();
    return language == u"c" ? QString() : language;
}

QString TQtPlatform::ExecutablePath() { return QCoreApplication::applicationFilePath(); }

bool TQtPlatform::FileExists(const QString& path) { return QFileInfo(path).isFile(); }

bool TQtPlatform::FolderWritable(const QString& folder) {
    return QFileInfo(folder).isDir() && PermissionBitsGrantWrite(folder);
}

// Not QStandardPaths: Qt 6.4 takes a relative XDG_CONFIG_HOME as it is,
// relative to the current folder.
QString TQtPlatform::UserConfigFolder() {
    return ConfigFolder(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath(), QCoreApplication::applicationName());
}

void TQtPlatform::SetScreenCursor(TScreenCursor cursor) {
    const bool hourGlass = cursor == TScreenCursor::HourGlass;
    if (hourGlass == FHourGlass) return;
    if (hourGlass) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
    FHourGlass = hourGlass;
}

void TQtPlatform::FitOnNearestMonitor(QWidget& window) {
    QList<TDesktopRect> monitors;
    for (const QScreen* screen : QGuiApplication::screens()) monitors.append(MonitorRect(screen->geometry()));
    // Corner and size apart: frameGeometry() of a window at a position near
    // the end of the int range has a right edge that QRect cannot hold.
    const QPoint corner = window.pos();
    const TDesktopRect frame = WindowRect(corner, window.frameSize());
    const int nearest = NearestMonitor(frame, monitors);
    if (nearest < 0) return;
    const QPoint fitted = FitOnMonitor(frame, monitors[nearest]);
    // Only a real move: moving a window that is not shown yet would take its
    // placement away from the window manager.
    if (fitted != corner) window.move(fitted);
}

}  // namespace medcalc
