#pragma once

#include <QFrame>

class QHBoxLayout;

namespace platform {

// White strip across the top of a window: a thin top band, a tool bar whose buttons
// are laid out left to right (hidden ones take no room), and a line at the bottom.
class ToolStrip : public QFrame {
    Q_OBJECT
public:
    explicit ToolStrip(QWidget *parent = nullptr);

    QWidget *topBand() const { return m_topBand; }
    QWidget *toolBar() const { return m_toolBar; }
    QFrame *bottomLine() const { return m_bottomLine; }

    // Adds a control to the right of the tool bar's last one.
    void add(QWidget *control);
    // A fixed gap (separator) or a vertical divider of the given width.
    QWidget *addGap(const QString &name, int width, bool divider);

private:
    QWidget *m_topBand;
    QWidget *m_toolBar;
    QHBoxLayout *m_buttons;
    QFrame *m_bottomLine;
};

} // namespace platform
