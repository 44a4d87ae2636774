// A label's size hint without QLabel's own three layouts of its text.
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QTextDocument>

namespace zob {

// The size QLabel::sizeHint() gives a label of one or more lines of plain text, measured with one
// layout of the text. QLabel's hint lays the text out three times (its preferred, one-line and
// narrowest sizes) each time the text changes, which costs more than the rest of a label's update.
// An empty label, or one with word wrap, rich text, a frame, a margin, an indent or a buddy, gets
// QLabel's own hint.
inline QSize PlainLabelSize(const QLabel& l) {
    const QString text = l.text();
    const bool plain = l.textFormat() == Qt::PlainText ||
                       (l.textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
    if (!plain || text.isEmpty() || l.wordWrap() || l.frameWidth() != 0 || l.margin() != 0 || l.indent() > 0 || l.buddy() ||
        !l.pixmap().isNull())
        return l.sizeHint();
    // As QLabel measures: centring off, since it only moves the text within the size.
    const int flags = static_cast<int>(QStyle::visualAlignment(l.layoutDirection(), l.alignment())) &
                      ~(Qt::AlignVCenter | Qt::AlignHCenter);
    const QRect box = l.fontMetrics().boundingRect(0, 0, 2000, 2000, flags | Qt::TextExpandTabs, text);
    const QMargins m = l.contentsMargins();
    return (box.size() + QSize(m.left() + m.right(), m.top() + m.bottom())).expandedTo(l.minimumSize());
}

}  // namespace zob
