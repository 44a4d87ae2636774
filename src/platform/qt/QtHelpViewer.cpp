/*
 * Resolves a help request to a local page and has the desktop open it.
 */
#include "platform/qt/QtHelpViewer.h"

#include <QDesktopServices>
#include <QUrl>

namespace zob {

bool QtHelpViewer::HtmlHelp(const std::string& helpFile, int command, int data) {
    const std::string page = HelpPagePath(helpFile, command, data);
    // fromLocalFile keeps a # or % in the path from being read as URL syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page)));
}

}  // namespace zob
