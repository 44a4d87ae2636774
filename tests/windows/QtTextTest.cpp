/*
 * Checks that Windows-1252 byte strings turn into Qt's Unicode strings and back without loss, and
 * that PlainLabelSize agrees with the size hint of the label it is given.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "base/qt/LabelSize.h"
#include "base/qt/QtText.h"

namespace zob {

TEST(QtText, Cp1252TextShowsAsUnicodeAndBack) {
    // Byte 0x80 is the euro only in Windows-1252; read as Latin-1 it would become a control
    // character and fail here.
    std::string cp = "Z\xFCrich \x80";  // u-umlaut and the euro sign
    QString q = ToQ(cp);
    EXPECT_EQ(q, QString::fromUtf8("Z\xC3\xBCrich \xE2\x82\xAC"));
    EXPECT_EQ(FromQ(q), cp);
}

// The one-layout measure gives QLabel's own hint for every label it measures itself, and hands the
// others to QLabel.
TEST(QtText, PlainLabelSizeIsTheLabelsOwnHint) {
    struct Case {
        const char* text;
        Qt::Alignment align;
        Qt::TextFormat format;
        bool underline;
        bool wordWrap;
    };
    // Under AutoText Qt judges the format by content: the tabbed and callsign rows stay plain, the
    // row with bold tags becomes rich text.
    const Case cases[] = {
        {"", Qt::AlignLeft | Qt::AlignTop, Qt::PlainText, false, false},
        {"Last 10:", Qt::AlignLeft | Qt::AlignTop, Qt::PlainText, false, false},
        {"20m\n123\n4567\n--\n--", Qt::AlignHCenter | Qt::AlignTop, Qt::PlainText, false, false},
        {"Rates", Qt::AlignHCenter | Qt::AlignTop, Qt::PlainText, true, false},
        {"QSO Nr\t12  Pts\t3", Qt::AlignLeft | Qt::AlignVCenter, Qt::AutoText, false, false},
        {"DL1ABC DL1ABD DL1ABE W1AW/7", Qt::AlignRight | Qt::AlignVCenter, Qt::AutoText, false, false},
        {"<b>rich</b> text", Qt::AlignLeft, Qt::AutoText, false, false},
        {"a caption long enough to wrap somewhere along its way across", Qt::AlignLeft, Qt::PlainText, false, true},
    };
    for (const Case& c : cases) {
        QLabel l;
        QFont f("Sans", 8);
        f.setUnderline(c.underline);
        l.setFont(f);
        l.setTextFormat(c.format);
        l.setAlignment(c.align);
        l.setWordWrap(c.wordWrap);
        l.setText(c.text);
        // Both sizes come from the same label, so the result does not depend on which font the
        // machine substitutes for Sans.
        EXPECT_EQ(PlainLabelSize(l), l.sizeHint()) << c.text;
    }
}

}  // namespace zob
