/*
 * Stacks three fixed-height widgets into a white strip and appends controls to the middle one,
 * where a trailing stretch keeps them packed to the left.
 */
#include "platform/ui/ToolStrip.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace platform {

namespace {

void paintWhite(QWidget *w)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
}

} // namespace

ToolStrip::ToolStrip(QWidget *parent)
    : QFrame(parent), m_topBand(new QWidget(this)), m_toolBar(new QWidget(this)),
      m_buttons(new QHBoxLayout(m_toolBar)), m_bottomLine(new QFrame(this))
{
    paintWhite(this);
    paintWhite(m_topBand);
    paintWhite(m_toolBar);
    setFixedHeight(37);
    m_topBand->setFixedHeight(5);
    m_toolBar->setFixedHeight(30);
    m_buttons->setContentsMargins(0, 0, 0, 0);
    m_buttons->setSpacing(0);
    m_buttons->addStretch(1);
    m_bottomLine->setFrameShape(QFrame::HLine);
    m_bottomLine->setFrameShadow(QFrame::Sunken);
    m_bottomLine->setFixedHeight(2);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_topBand);
    column->addWidget(m_toolBar);
    column->addWidget(m_bottomLine);
}

void ToolStrip::add(QWidget *control)
{
    control->setParent(m_toolBar);
    // The constructor's stretch stays the last item: with two buttons and the stretch, count is 3
    // and the new control goes in at index 2, just before it.
    m_buttons->insertWidget(m_buttons->count() - 1, control, 0, Qt::AlignVCenter);
}

QWidget *ToolStrip::addGap(const QString &name, int width, bool divider)
{
    QWidget *gap = nullptr;
    if (divider) {
        auto *line = new QFrame;
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        gap = line;
    } else {
        gap = new QWidget;
    }
    gap->setObjectName(name);
    gap->setFixedSize(width, 26);
    add(gap);
    return gap;
}

} // namespace platform
