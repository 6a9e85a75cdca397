#pragma once

#include "platform/page/PageDocument.h"

#include <memory>
#include <vector>

// Several finished printouts one after the other, as one document: the pages of the
// first, then those of the second, and so on; each keeps its own paper and starts a
// print job of its own.
class DocumentoEmSequencia : public platform::PageDocument {
public:
    DocumentoEmSequencia(std::vector<std::shared_ptr<const platform::PageDocument>> partes, QString titulo);

    int pageCount() const override { return m_paginas; }
    QSize pageSize(int index) const override;
    void drawPage(int index, platform::PageCanvas &canvas) const override;
    QString title() const override { return m_titulo; }
    std::vector<int> jobStarts() const override;

private:
    // The part holding a page and the page's index inside it.
    std::pair<const platform::PageDocument *, int> localiza(int index) const;

    std::vector<std::shared_ptr<const platform::PageDocument>> m_partes;
    std::vector<int> m_inicios; // first page of each part
    int m_paginas = 0;
    QString m_titulo;
};
