#pragma once

#include <QPixmap>
#include <QSize>

// The two pictures of the error window, drawn rather than shipped as files.

// Frame and fill of the whole borderless window: rounded border, a soft band
// across the top and a light panel where the message goes.
QPixmap DesenhaMolduraErro(QSize tamanho);

// The error symbol: a red disc with a white cross and a shadow below it.
QPixmap DesenhaSimboloErro(QSize tamanho);
