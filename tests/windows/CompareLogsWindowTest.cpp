// The window "Compare CQWW Logs" over its model, with scripted file dialogs, and a PNG for a reviewer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "postcontest/qt/CompareLogsWindow.h"
#include "support/LogBytes.h"
#include "support/FakePlatform.h"
#include "support/TestSupport.h"

namespace zob::test {
namespace {

std::string Log(const std::vector<std::string>& qsos) {
    std::string t = "START-OF-LOG: 3.0\r\nCONTEST: CQ-WW-CW\r\n";
    for (const std::string& q : qsos) t += q + "\r\n";
    return t + "END-OF-LOG:\r\n";
}

// The reference tables, a prompt that answers the file dialogs, and where the two logs and the
// comparison go.
class CompareLogsWindowTest : public ::testing::Test {
  protected:
    CompareLogsWindowTest() { LoadReferenceTables(*state); }
    std::unique_ptr<ProgramState> state = MakeProgramState();
    ScriptedPrompt prompt;
    TempDir dir;
    const std::string base = dir.File("base.LOG"), other = dir.File("other.LOG"), out = dir.File("cmp.txt");
};

TEST_F(CompareLogsWindowTest, ReadSelectCompareOnTheChosenBand) {
    WriteFileBytes(base, Log({"QSO: 7025 CW 2026-11-28 0000 K1ZZ 599 05 K1AA 599 5"}));
    WriteFileBytes(other, Log({"QSO: 14025 CW 2026-11-28 0000 K1ZZ 599 05 OE1X 599 15",
                               "QSO: 7025 CW 2026-11-28 0001 K1ZZ 599 05 OE2X 599 15"}));
    CompareLogs model(*state, prompt);
    CompareLogsWindow w(model);
    EXPECT_EQ(w.windowTitle(), "Compare CQWW Logs");
    EXPECT_EQ(w.ComboCompareBand->count(), 6);
    EXPECT_EQ(w.ComboCompareBand->currentText(), "40");
    prompt.AnswerFile(base);
    QTest::mouseClick(w.cmdReadLog1, Qt::LeftButton);
    prompt.AnswerFile(other);
    QTest::mouseClick(w.cmdSelectLog2, Qt::LeftButton);
    w.ComboCompareBand->setCurrentIndex(2);  // 20 m
    prompt.AnswerFile(out);
    QTest::mouseClick(w.cmdCompare, Qt::LeftButton);
    const std::string text = ReadFileBytes(out);
    EXPECT_NE(text.find("Band = 20 meters"), std::string::npos);
    EXPECT_NE(text.find("OE1X"), std::string::npos);
    EXPECT_EQ(text.find("OE2X"), std::string::npos);
    EXPECT_TRUE(w.cmdClose->isEnabled());
    EXPECT_TRUE(w.Label2->text().isEmpty());
    w.show();
    QApplication::processEvents();
    w.grab().save(QString::fromStdString((TestOutputDir() / "compare-logs.png").string()));
    EXPECT_TRUE(prompt.AllAnswersUsed());
}

// Worked from the keyboard as a dialog is: Space on the focused step's button, Tab to the next. The button
// pressed keeps the focus through its step, though every control is greyed while the step runs: Tab then
// reaches the next step (Read Log 1, Select Log 2, the band, Compare).
TEST_F(CompareLogsWindowTest, EachStepIsReachedWithTabFromTheButtonPressedBefore) {
    WriteFileBytes(base, Log({"QSO: 7025 CW 2026-11-28 0000 K1ZZ 599 05 K1AA 599 5"}));
    WriteFileBytes(other, Log({"QSO: 14025 CW 2026-11-28 0000 K1ZZ 599 05 OE1X 599 15"}));
    CompareLogs model(*state, prompt);
    CompareLogsWindow w(model);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.cmdReadLog1->setFocus();
    prompt.AnswerFile(base);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), w.cmdReadLog1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    prompt.AnswerFile(other);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), w.cmdSelectLog2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);  // 40 m to 20 m
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    prompt.AnswerFile(out);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), w.cmdCompare);
    EXPECT_NE(ReadFileBytes(out).find("Band = 20 meters"), std::string::npos);
    EXPECT_TRUE(prompt.AllAnswersUsed());
}

}  // namespace
}  // namespace zob::test
