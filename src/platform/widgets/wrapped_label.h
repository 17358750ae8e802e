#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

// Plain text in a steady room: always as high as maxLines lines, whatever it
// shows, so that the window around it keeps its size as texts come and go.
// The text wraps at spaces where it can and anywhere where it must (a long
// name has no spaces to wrap at), within the width the layout gives; what
// does not fit in maxLines ends in an ellipsis.
class TWrappedLabel : public QWidget {
    Q_OBJECT

public:
    TWrappedLabel(int maxLines, QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return m_text; }
    // The lines as they are shown at the label's width now.
    QStringList ShownLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_maxLines;
    QString m_text;
};
