#pragma once

#include <QToolButton>

namespace platform {

// Flat tool-bar button: caption in navy bold under its picture, fixed size, and a
// hint that is shown as a tooltip only when asked for.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget *parent = nullptr);
    SpeedButton(const QString &name, const QString &caption, QWidget *parent);
    SpeedButton(const char *name, const char *caption, const char *hint, bool hintShown,
                QWidget *parent = nullptr);

    void setHint(const QString &hint, bool shown);
    const QString &hint() const { return m_hint; }
    bool hintShown() const { return m_hintShown; }

private:
    QString m_hint;
    bool m_hintShown = false;
};

} // namespace platform
