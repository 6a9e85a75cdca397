#pragma once

#include <QLineEdit>

#include <functional>

class QKeyEvent;

// Single-line edit for numbers. Focused, it shows the plain number and lets only a
// well-formed number with at most Decimals decimals be typed; without the focus it
// paints the number itself, with thousands separators when asked, aligned left, right
// or centre. A range, when set, is checked on leaving.
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget *parent = nullptr);

    Qt::Alignment Alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);   // Qt::AlignLeft, AlignRight or AlignHCenter
    int Decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    bool ShowSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);
    double MinValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }
    double MaxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }

    // The number held in the text (there is no other copy of it).
    double Value() const;
    void setValue(double value);
    // The text without the focus: the value with Decimals decimals, separated or not.
    QString paintedText() const;

    // Called when the range check fails (with no handler a beep sounds).
    std::function<void(TNumEdit &sender)> OnOutOfRange;
    // Every key first (navigation keys included); true swallows it.
    std::function<bool(QKeyEvent *event)> OnKeyDown;
    // Character keys next, raw; setting the key to a null QChar discards it.
    std::function<void(QChar &key)> OnKeyPress;

    // Parses a text as the box reads it: "0", its digits and its first decimal separator,
    // negative when the text starts with "-" and the number is not zero.
    static double parseText(const QString &text);
    // The sound of a refused key; tests count it.
    static void setBeeper(std::function<void()> beeper);

signals:
    void enter();   // focus gained (text rewritten, then selected)
    void exit();    // focus lost after the range check passed

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool filterCharacter(QChar key);   // false: discarded
    bool allSelected() const;
    bool fitsInBox(const QString &candidate) const;
    bool rangeAccepts(double value) const;
    void rewriteText(double value);
    static void beep();

    Qt::Alignment m_alignment = Qt::AlignRight;
    int m_decimals = 2;
    bool m_showSeparator = true;
    double m_minValue = 0;
    double m_maxValue = 0;
    bool m_selectOnClick = false;
};
