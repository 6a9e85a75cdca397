#include "tools/DocumentosImpressao.h"

#include "bulletin/print/BoletimFormulario.h"
#include "bulletin/print/DemonstrativoFormulario.h"
#include "bulletin/print/ImpressaoBoletimTexto.h"
#include "bulletin/print/ImpressaoDemonstrativoTexto.h"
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
        {QStringLiteral("demonstrativo"), QStringLiteral("Demonstrativo de Crédito do ICMS"),
         [](const bulletin::SelecaoImpressao &s) -> std::shared_ptr<const platform::PageDocument> {
             // Fills the demonstrative's lines through the server first, as the browser does.
             bulletin::DemonstrativoFormulario formulario(s);
             return formulario.gera();
         },
         [](const bulletin::SelecaoImpressao &s, platform::CellPrint &job) {
             bulletin::ImprimeDemonstrativoTexto(s, job);
         }},
    };
    return documentos;
}
