/*
 * Paints the error window's frame and symbol into pixmaps with transparent surroundings. Each
 * routine paints from back to front, so the order of the drawing steps decides what stays visible.
 */
#include "module/ErroFiguras.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

QPixmap transparente(QSize tamanho)
{
    // A new pixmap's content is undefined until it is filled.
    QPixmap p(tamanho);
    p.fill(Qt::transparent);
    return p;
}

} // namespace

QPixmap DesenhaMolduraErro(QSize tamanho)
{
    QPixmap figura = transparente(tamanho);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2-pixel border reaches 1 pixel outside its path, so an inset of 1.5 keeps it within the
    // pixmap.
    const QRectF borda = QRectF(figura.rect()).adjusted(1.5, 1.5, -1.5, -1.5);

    QPainterPath contorno;
    contorno.addRoundedRect(borda, 10, 10);
    p.fillPath(contorno, Qt::white);

    // Band across the top, behind the symbol.
    QLinearGradient faixa(0, borda.top(), 0, borda.top() + 62);
    faixa.setColorAt(0, QColor(214, 226, 245));
    faixa.setColorAt(1, Qt::white);
    // The clip keeps the band inside the rounded corners; restoring drops it before the border,
    // whose outer half it would cut off.
    p.save();
    p.setClipPath(contorno);
    p.fillRect(QRectF(borda.left(), borda.top(), borda.width(), 62), faixa);
    p.restore();

    // Panel behind the message, with the same left edge as the memo.
    p.setPen(QPen(QColor(200, 208, 224), 1));
    p.setBrush(QColor(248, 250, 253));
    // Fixed position: the panel ends near x 473 and y 165 whatever the size passed in, so a
    // smaller pixmap cuts it off.
    p.drawRoundedRect(QRectF(150.5, 66.5, 322, 98), 5, 5);

    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(contorno);
    return figura;
}

QPixmap DesenhaSimboloErro(QSize tamanho)
{
    QPixmap figura = transparente(tamanho);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves 4 pixels of height for the shadow and 2 for the margin. For 64 by 64 the disc is 58
    // wide, from y 1 to 59, and the shadow spans 56 to 62.
    const qreal lado = qMin(tamanho.width(), tamanho.height() - 4) - 2;
    const QRectF disco((tamanho.width() - lado) / 2, 1, lado, lado);

    // Shadow under the disc.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawEllipse(QRectF(disco.left() + 6, disco.bottom() - 3, disco.width() - 12, 6));

    QRadialGradient brilho(disco.center() - QPointF(lado / 5, lado / 5), lado * 0.75);
    brilho.setColorAt(0, QColor(255, 120, 110));
    brilho.setColorAt(1, QColor(176, 16, 16));
    p.setBrush(brilho);
    p.setPen(QPen(QColor(120, 0, 0), 1.5));
    p.drawEllipse(disco);

    // Insets the cross ends from the disc's bounding square, so that the arms with their round
    // caps stay inside the disc.
    const qreal m = lado * 0.29;
    p.setPen(QPen(Qt::white, lado * 0.13, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(disco.topLeft() + QPointF(m, m), disco.bottomRight() - QPointF(m, m));
    p.drawLine(QPointF(disco.right() - m, disco.top() + m), QPointF(disco.left() + m, disco.bottom() - m));
    return figura;
}
