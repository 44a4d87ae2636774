// A file dialog answered as the operator answers it: the path typed into its name box, then OK.
#pragma once

#include <QFileDialog>
#include <QLineEdit>

#include <string>

namespace zob::test {

inline void ChooseFile(QFileDialog& dialog, const std::string& path) {
    dialog.selectFile(QString::fromStdString(path));
    // selectFile leaves the name box alone while it has the keyboard: the path goes into it whole.
    if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit")) name->setText(QString::fromStdString(path));
    static_cast<QDialog&>(dialog).accept();  // QFileDialog's own accept, public as QDialog's
}

}  // namespace zob::test
