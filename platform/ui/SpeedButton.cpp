#include "platform/ui/SpeedButton.h"

namespace platform {

SpeedButton::SpeedButton(QWidget *parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::NoFocus); // a speed button never takes the focus
    // 65 wide, or as wide as a longer caption (another language's) needs.
    setFixedHeight(26);
    setMinimumWidth(65);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    // Navy only while usable: a disabled button keeps the style's greyed text.
    QPalette p = palette();
    for (const QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive})
        p.setColor(grupo, QPalette::ButtonText, QColor(0, 0, 128));
    setPalette(p);
}

SpeedButton::SpeedButton(const QString &name, const QString &caption, QWidget *parent)
    : SpeedButton(parent)
{
    setObjectName(name);
    setText(caption);
}

void SpeedButton::setHint(const QString &hint, bool shown)
{
    m_hint = hint;
    m_hintShown = shown;
    setToolTip(shown ? hint : QString());
}

SpeedButton::SpeedButton(const char *name, const char *caption, const char *hint, bool hintShown,
                         QWidget *parent)
    : SpeedButton(QString::fromLatin1(name), QString::fromUtf8(caption), parent)
{
    setHint(QString::fromUtf8(hint), hintShown);
}

} // namespace platform
