#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

// One colour of the details window, filled in a thin frame; empty while
// there is no colour. Round the frame, from the inside out, it has room for
// three marks that never cover the colour: a ring in the window-text colour
// while it is selected, a ring in the highlight colour while it is the
// colour nearest a colour search, and a dotted line while it has the
// keyboard focus, which it takes by Tab or a click.
class TColorSwatch : public QWidget {
public:
    // The colour area's side, and the widths of the frame and of each mark.
    static constexpr int ColorSide = 24;
    static constexpr int FrameWidth = 1;
    static constexpr int SelectionWidth = 2;
    static constexpr int MarkWidth = 2;
    static constexpr int FocusWidth = 1;
    // How far each part lies inside the widget's edge.
    static constexpr int MarkInset = FocusWidth;
    static constexpr int SelectionInset = MarkInset + MarkWidth;
    static constexpr int FrameInset = SelectionInset + SelectionWidth;
    static constexpr int ColorInset = FrameInset + FrameWidth;
    static constexpr int Side = ColorSide + 2 * ColorInset;

    explicit TColorSwatch(QWidget *parent);

    // An invalid colour empties the swatch.
    void SetColor(const QColor &color);
    void SetMarked(bool marked);
    void SetSelected(bool selected);
    const QColor &Color() const { return m_color; }
    bool Marked() const { return m_marked; }
    bool Selected() const { return m_selected; }

    // A click or Space, adding set while Ctrl is held.
    std::function<void(bool adding)> OnSelect;
    // A double click, or Return or Enter.
    std::function<void()> OnOpen;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_color;
    bool m_marked = false;
    bool m_selected = false;
};
