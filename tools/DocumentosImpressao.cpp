#include "tools/DocumentosImpressao.h"

#include "bulletin/print/BoletimFormulario.h"
#include "bulletin/print/ImpressaoBoletimTexto.h"
#include "platform/report/RenderedReport.h"

const std::vector<DocumentoImpressao> &DocumentosImpressao()
{
    static const std::vector<DocumentoImpressao> documentos{
        {QStringLiteral("boletim"), QStringLiteral("Boletim de Abate"),
         [](const bulletin::SelecaoImpressao &s) -> std::shared_ptr<const platform::PageDocument> {
             // Fills the report lines through the server first, as the browser's print does.
             bulletin::BoletimFormulario formulario(s);
             return formulario.gera();
         },
         [](const bulletin::SelecaoImpressao &s, platform::CellPrint &job) { bulletin::ImprimeBoletimTexto(s, job); }},
    };
    return documentos;
}
