/*
 * Paints a record count in a strip below a grid, lined up with one of its columns. Nothing is
 * cached: each paint finds the column again, asks the grid's query for its count and formats it,
 * so the connected signals only have to request a repaint.
 */
#include "module/RodapeContagem.h"

#include "platform/core/Format.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>

RodapeContagem::RodapeContagem(platform::DataGrid *grade, QString campo, QString mascara, QWidget *parent)
    : QWidget(parent), m_grade(grade), m_campo(std::move(campo)), m_mascara(std::move(mascara))
{
    setFixedHeight(fontMetrics().height() + 8);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(212, 208, 200));
    setPalette(p);
    auto repinta = [this] { update(); };
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionResized, this, repinta);
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionMoved, this, repinta);
    connect(m_grade->horizontalScrollBar(), &QScrollBar::valueChanged, this, repinta);
    // The source is looked up once, here, so the grid must already have its data source when the
    // footer is built.
    if (platform::DataSource *fonte = m_grade->dataSource())
        connect(fonte, &platform::DataSource::dataChanged, this, repinta);
}

int RodapeContagem::colunaDoCampo() const
{
    for (int i = 0; i < m_grade->columnCountShown(); ++i)
        if (m_grade->columnShown(i).fieldName.compare(m_campo, Qt::CaseInsensitive) == 0)
            return i;
    // The paint then leaves the strip blank.
    return -1;
}

QString RodapeContagem::texto() const
{
    const platform::Query *q = m_grade->dataSet();
    // A missing or closed query counts as 0.
    const int registros = q && q->isActive() ? q->recordCount() : 0;
    return platform::format::formatFloat(m_mascara, registros);
}

void RodapeContagem::paintEvent(QPaintEvent *)
{
    const int coluna = colunaDoCampo();
    if (coluna < 0)
        return;
    QPainter p(this);
    // The grid's cells start after its frame and row header.
    const int inicio = m_grade->frameWidth() + m_grade->verticalHeader()->width()
        + m_grade->horizontalHeader()->sectionViewportPosition(coluna);
    // A font 13 pixels high gives a strip of 21 and a cell of 17.
    const QRect celula(inicio, 2, m_grade->horizontalHeader()->sectionSize(coluna), height() - 4);
    p.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline falls one pixel outside its rectangle, hence the shrink.
    p.drawRect(celula.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(celula.adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, texto());
}
