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
         [](const std::vector<bulletin::SelecaoImpressao> &selecoes, const std::function<void(size_t)> &progresso) {
             // Fills the report lines through the server first, as the browser's print
             // does; what every form shows is read for all of them at once.
             bulletin::LeituraFormularios lidos(selecoes);
             std::vector<std::shared_ptr<const platform::PageDocument>> documentos;
             for (size_t i = 0; i < lidos.size(); ++i) {
                 progresso(i);
                 documentos.push_back(bulletin::BoletimFormulario(lidos, i).gera());
             }
             return documentos;
         },
         [](const bulletin::SelecaoImpressao &s, platform::CellPrint &job) { bulletin::ImprimeBoletimTexto(s, job); }},
        {QStringLiteral("demonstrativo"), QStringLiteral("Demonstrativo de Crédito do ICMS"),
         [](const std::vector<bulletin::SelecaoImpressao> &selecoes, const std::function<void(size_t)> &progresso) {
             std::vector<std::shared_ptr<const platform::PageDocument>> documentos;
             for (size_t i = 0; i < selecoes.size(); ++i) {
                 progresso(i);
                 // Fills the demonstrative's lines through the server first, as the browser does.
                 documentos.push_back(bulletin::DemonstrativoFormulario(selecoes[i]).gera());
             }
             return documentos;
         },
         [](const bulletin::SelecaoImpressao &s, platform::CellPrint &job) {
             bulletin::ImprimeDemonstrativoTexto(s, job);
         }},
    };
    return documentos;
}
