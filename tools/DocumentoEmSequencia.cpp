#include "tools/DocumentoEmSequencia.h"

#include "platform/core/Errors.h"

#include <algorithm>

DocumentoEmSequencia::DocumentoEmSequencia(std::vector<std::shared_ptr<const platform::PageDocument>> partes,
                                           QString titulo)
    : m_partes(std::move(partes)), m_titulo(std::move(titulo))
{
    for (const auto &parte : m_partes) {
        m_inicios.push_back(m_paginas);
        m_paginas += parte->pageCount();
    }
}

std::pair<const platform::PageDocument *, int> DocumentoEmSequencia::localiza(int index) const
{
    if (index < 0 || index >= m_paginas)
        throw platform::Error(QStringLiteral("Página %1 fora do documento.").arg(index + 1));
    // The last part that starts at or before the page (parts without pages are skipped).
    const auto depois = std::upper_bound(m_inicios.begin(), m_inicios.end(), index);
    const size_t parte = size_t(depois - m_inicios.begin()) - 1;
    return {m_partes[parte].get(), index - m_inicios[parte]};
}

QSize DocumentoEmSequencia::pageSize(int index) const
{
    const auto [parte, pagina] = localiza(index);
    return parte->pageSize(pagina);
}

void DocumentoEmSequencia::drawPage(int index, platform::PageCanvas &canvas) const
{
    const auto [parte, pagina] = localiza(index);
    parte->drawPage(pagina, canvas);
}

std::vector<int> DocumentoEmSequencia::jobStarts() const
{
    // Each part starts a job, so a duplex printer never puts one bulletin on the back
    // of another's page; the parts' own breaks stay where they were.
    std::vector<int> inicios;
    for (size_t i = 0; i < m_partes.size(); ++i) {
        if (i > 0 && m_partes[i]->pageCount() > 0)
            inicios.push_back(m_inicios[i]);
        for (int pagina : m_partes[i]->jobStarts())
            inicios.push_back(m_inicios[i] + pagina);
    }
    return inicios;
}
