#pragma once

#include <QLabel>

// A one-line label for figures and other texts that grow with the data: it asks its layout for
// room for the whole text, but makes do with less, and then shows the text shortened with "…",
// the whole text being its tooltip. So a long figure never widens its window.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The first length characters are a caption that gives way first: the text is shortened at
    // the caption's end, so the figure after it stays whole while the figure alone fits; only
    // then is the figure shortened at its end. 0 (the default): the text is shortened at its end.
    void setCaptionLength(int length);

    // A text whose line the label keeps the height of while its own text is empty, or in a script
    // of lower lines: so the first text to come moves nothing below the label.
    void setLineSample(const QString& sample);

    // What the label shows at its present width: its text, or the text shortened with "…".
    QString shownText() const;
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;
    int sampleHeight() const;

    int m_nCaptionLength = 0;
    QString m_strLineSample;
};
