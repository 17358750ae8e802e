#include "wrapped_label.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace {

// The width the label asks for; the text wraps in whatever it gets.
constexpr int HintCharacters = 30;

} // namespace

TWrappedLabel::TWrappedLabel(int maxLines, QWidget *parent)
    : QWidget(parent)
    , m_maxLines(maxLines)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TWrappedLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    update();
}

QStringList TWrappedLabel::ShownLines() const
{
    const int width = contentsRect().width();
    if (m_text.isEmpty() || width <= 0)
        return {};
    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == m_maxLines - 1) {
            // The last line takes the rest of the text, cut to fit.
            lines << fontMetrics().elidedText(m_text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << m_text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QSize TWrappedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return {fontMetrics().averageCharWidth() * HintCharacters + margins.left() + margins.right(),
            fontMetrics().lineSpacing() * m_maxLines + margins.top() + margins.bottom()};
}

QSize TWrappedLabel::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth(), sizeHint().height()};
}

void TWrappedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect area = contentsRect();
    const int spacing = fontMetrics().lineSpacing();
    int top = area.top();
    for (const QString &line : ShownLines()) {
        painter.drawText(QRect(area.left(), top, area.width(), spacing), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += spacing;
    }
}
