// One bulletin, one set of figures: every demonstration bulletin (and those of
// compras_figuras.sql, with certificates in both sections and a long company name)
// printed every way, each figure read where the printout places it and compared
// with the same figure of the other printouts, the detail and the register.
#include "bulletin/model/MovimentacaoGado.h"
#include "bulletin/model/RolBoletins.h"
#include "bulletin/print/BoletimFormulario.h"
#include "bulletin/print/DemonstrativoFormulario.h"
#include "bulletin/print/ImpressaoBoletimTexto.h"
#include "bulletin/print/ImpressaoDemonstrativoTexto.h"
#include "platform/db/Query.h"
#include "platform/report/Fonts.h"
#include "tests/bulletin/support/PaginasTexto.h"
#include "tests/bulletin/support/SelecaoBoletim.h"
#include "tests/support/ModuleDatabase.h"

#include <QMarginsF>
#include <QTest>

using platform::RenderedReport;

namespace {

// A printed amount ("1.234,56", "-20", "") as a number; blank reads as 0.
double numero(QString texto)
{
    texto.remove(u'.');
    texto.replace(u',', u'.');
    return texto.trimmed().isEmpty() ? 0 : texto.toDouble();
}

QString texto(const RenderedReport &doc, const QString &item, int page = -1, int nth = 0)
{
    const auto found = doc.itemsNamed(item, page);
    return int(found.size()) > nth ? found[size_t(nth)]->text : QStringLiteral("<none>");
}

// The texts an item printed on a page, blank ones left out.
QStringList preenchidos(const RenderedReport &doc, const QString &item, int page)
{
    QStringList textos;
    for (const auto *p : doc.itemsNamed(item, page))
        if (!p->text.isEmpty())
            textos << p->text;
    return textos;
}

// The herd movement A, this state, other states, B, C, slaughtered, D, E.
using Movimento = QList<double>;

// A demonstrative line's ICMS paid (A) and credit (C), and the total credit.
struct Demonstrativo {
    QList<double> pagos;
    QList<double> creditos;
    double total = 0;
};

constexpr double meioCentavo = 0.005;

void comparaValores(const QList<double> &a, const QList<double> &b, double tolerancia, const char *o_que)
{
    QVERIFY2(a.size() == b.size(), o_que);
    for (qsizetype i = 0; i < a.size(); ++i)
        QVERIFY2(
            qAbs(a[i] - b[i]) <= tolerancia,
            qPrintable(QStringLiteral("%1 [%2]: %3 against %4").arg(QLatin1String(o_que)).arg(i).arg(a[i]).arg(b[i])));
}

} // namespace

class tst_FigurasBoletim : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ModuleDatabase> m_base;
    double m_figuras = 0; // the 10/12 BOVINOS bulletin of compras_figuras.sql

    bulletin::SelecaoImpressao selecao(double id)
    {
        bulletin::SelecaoImpressao s = SelecaoBoletim(id);
        const QString tipo = s.boletim.asString(QStringLiteral("TIPO_ABATE"));
        s.tipoAbateEscolha = tipo.isEmpty() ? QStringLiteral("P") : tipo;
        s.agrupado = 1;
        s.empresaSessao = s.codigoEmpresa();
        return s;
    }

    double idDe(const QString &condicao)
    {
        return m_base->value(QStringLiteral("SELECT id_boletim_abate FROM kolta_pec.boletim_abate WHERE ") + condicao)
            .toDouble();
    }

    // Section sums of the text job's first sheet (head, value, kg, credit; own state
    // then other states) and its movement page.
    static QList<double> somasTexto(const std::vector<platform::CellPage> &paginas)
    {
        QList<double> somas;
        for (int row : {47, 70})
            for (int col : {18, 40, 52, 75})
                somas << numero(fim(paginas.front(), row, col));
        return somas;
    }
    static Movimento movimentoTexto(const std::vector<platform::CellPage> &paginas)
    {
        const platform::CellPage &p = paginas.back();
        return {numero(fim(p, 5, 72)),  numero(fim(p, 7, 61)),  numero(fim(p, 9, 61)),  numero(fim(p, 12, 61)),
                numero(fim(p, 14, 73)), numero(fim(p, 16, 62)), numero(fim(p, 25, 62)), numero(fim(p, 27, 72))};
    }

    // The short layout has no credit column: its credit sums read as 0 and are not
    // compared.
    static QList<double> somasFormulario(const RenderedReport &doc, bool completo)
    {
        QList<double> somas;
        for (const char *lista : {completo ? "ListaI" : "ListaDE", completo ? "ListaIII" : "ListaFE"})
            for (const char *total : {"TOTAL_QUANTIDADE", "TOTAL_VALOR_TOTAL", "TOTAL_PESO", "TOTAL_VALOR_CREDITO"})
                somas << (completo || qstrcmp(total, "TOTAL_VALOR_CREDITO") != 0 ? numero(
                              texto(doc, QStringLiteral("%1_%2").arg(QLatin1String(lista), QLatin1String(total)), 0))
                                                                                 : 0);
        return somas;
    }
    static Movimento movimentoFormulario(const RenderedReport &doc, bool completo)
    {
        const QStringList completoV{"ppVariable1", "ppVariable2", "ppVariable3", "ppVariable4",
                                    "ppVariable5", "ppVariable6", "ppVariable8", "ppVariable9"};
        const QStringList resumidoV{"ppVariable29", "ppVariable30", "ppVariable31", "ppVariable32",
                                    "ppVariable33", "ppVariable34", "ppVariable36", "ppVariable37"};
        Movimento m;
        for (const QString &v : completo ? completoV : resumidoV)
            m << numero(texto(doc, v, completo ? 1 : 0));
        return m;
    }

    static Demonstrativo demonstrativoFormulario(const RenderedReport &doc)
    {
        Demonstrativo d;
        for (const auto *p : doc.itemsNamed(QStringLiteral("ICMS_PAGO")))
            if (!p->text.isEmpty())
                d.pagos << numero(p->text);
        for (const auto *p : doc.itemsNamed(QStringLiteral("CONTA_GRAFICA")))
            if (!p->text.isEmpty())
                d.creditos << numero(p->text);
        d.total = numero(texto(doc, QStringLiteral("TOTAL_CONTA_GRAFICA")));
        return d;
    }
    // A line is a row that carries the entry invoice's series "NFF2"; the total is the
    // last sheet's amount at column 208 under its lines.
    static Demonstrativo demonstrativoTexto(const std::vector<platform::CellPage> &paginas)
    {
        Demonstrativo d;
        for (const platform::CellPage &p : paginas) {
            for (int row = 5; row <= 50; ++row) {
                if (inicio(p, row, 137) == QLatin1String("NFF2")) {
                    d.pagos << numero(fim(p, row, 120));
                    d.creditos << numero(fim(p, row, 208));
                } else if (row >= 37 && !fim(p, row, 208).isEmpty()) {
                    d.total = numero(fim(p, row, 208));
                    break;
                }
            }
        }
        return d;
    }

    Movimento movimentoRol(const bulletin::SelecaoImpressao &s)
    {
        platform::Query rol;
        bulletin::FiltroRol filtro;
        filtro.empresa = s.codigoEmpresa();
        filtro.dataInicial = filtro.dataFinal = s.boletim.asDate(QStringLiteral("DATA"));
        filtro.tipoAbate = s.tipoAbate();
        bulletin::AbreRolBoletins(rol, filtro);
        if (!rol.locate(QStringLiteral("ID_BOLETIM_ABATE"), s.idBoletim()))
            return {};
        auto f = [&rol](const char *campo) { return rol.fieldByName(QLatin1String(campo)).asFloat(); };
        return {f("SALDO_ANTERIOR"),    f("ENTRADA_MESMA_UF"), f("ENTRADA_OUTRAS_UF"), f("SOMA_ENTRADAS"),
                f("SUBTOTAL_ENTRADAS"), f("QTDE_ABATIDA"),     f("SOMA_SAIDAS"),       f("SALDO_CALCULADO")};
    }

private slots:
    void initTestCase()
    {
        m_base = std::make_unique<testsupport::ModuleDatabase>(QStringLiteral("figuras"));
        m_base->execFile(QStringLiteral(FIGURAS_DIR "/compras_figuras.sql"));
        // Every demonstration day's bulletins, both types, both companies.
        const QStringList dias =
            m_base
                ->value(QStringLiteral(
                    "SELECT string_agg(data_abate || '|' || codigo_empresa || '|' || tipo_abate, ';' ORDER BY 1)"
                    "  FROM (SELECT DISTINCT data_abate, codigo_empresa, tipo_abate FROM kolta_pec.ordem_compra_gado) "
                    "d"))
                .split(u';');
        for (const QString &dia : dias) {
            const QStringList c = dia.split(u'|');
            m_base->exec(
                QStringLiteral("CALL pkg_boletim_abate.gerar_boletim_abate('%1', %2, 1, '%3')").arg(c[0], c[1], c[2]));
        }
        m_figuras = idDe(QStringLiteral("data = '2026-12-10' AND id_grupo_especie = 1"));
        m_base->exec(
            QStringLiteral(
                "INSERT INTO kolta_pec.boletim_abate_certificado (id_boletim_abate, numero_certificado, uf, "
                "valor_credito, tipo)"
                " VALUES (%1, 'CERT-001', 'SP', 1500.00, 1), (%1, 'CERT-900', NULL, 700.00, 0);"
                "UPDATE kolta_pec.boletim_abate SET qtde_saida_empe = 2, quantidade_saida1 = 1, descricao_saida1 = "
                "'MORTE'"
                " WHERE id_boletim_abate = %1;"
                // the longest name, address and city the columns allow
                "UPDATE kolta_fis.empresa SET razao_social = rpad('FRIGORÍFICO DE NOME MUITO LONGO', 100, ' LTDA'),"
                "       endereco = rpad('AVENIDA', 90, ' DAS INDÚSTRIAS'), cidade = rpad('SÃO JOSÉ', 60, ' DO RIO')"
                " WHERE codigo_empresa = 1")
                .arg(m_figuras));
        // Each chain's balances stored, so later bulletins open with one.
        m_base->exec(QStringLiteral(
            "SELECT pkg_boletim_abate.recalcula_saldos(id_boletim_abate)"
            "  FROM (SELECT DISTINCT ON (codigo_empresa, id_grupo_especie, coalesce(tipo_abate, 'P')) id_boletim_abate"
            "          FROM kolta_pec.boletim_abate"
            "         ORDER BY codigo_empresa, id_grupo_especie, coalesce(tipo_abate, 'P'), data, id_boletim_abate) "
            "p"));
    }

    void printoutsAgreeFigureByFigure_data()
    {
        QTest::addColumn<double>("id");
        const QStringList boletins =
            m_base
                ->value(QStringLiteral("SELECT string_agg(id_boletim_abate || '|' || codigo_empresa || ' '"
                                       " || to_char(data, 'DD/MM') || ' ' || coalesce(tipo_abate, 'P') || ' '"
                                       " || id_grupo_especie, ';' ORDER BY data, id_boletim_abate)"
                                       "  FROM kolta_pec.boletim_abate"))
                .split(u';');
        QVERIFY(boletins.size() >= 8);
        for (const QString &b : boletins) {
            const QStringList c = b.split(u'|');
            QTest::newRow(qPrintable(c[1])) << c[0].toDouble();
        }
    }

    void printoutsAgreeFigureByFigure()
    {
        QFETCH(double, id);
        const bulletin::SelecaoImpressao s = selecao(id);

        const auto textoBoletim = PaginasTexto(bulletin::ImprimeBoletimTexto, s);
        bulletin::BoletimFormulario formulario(s);
        const bool completo = formulario.layout() == bulletin::LayoutBoletim::Completo;
        const auto doc = formulario.gera();

        // Section sums: head, taxed value, kg (one decimal in text mode), credit
        // (certificates included), own state and other states.
        const QList<double> somasT = somasTexto(textoBoletim);
        const QList<double> somasF = somasFormulario(*doc, completo);
        const QList<int> valores = completo ? QList<int>{0, 1, 3, 4, 5, 7} : QList<int>{0, 1, 4, 5};
        for (int i : valores)
            QVERIFY2(qAbs(somasT[i] - somasF[i]) <= meioCentavo,
                     qPrintable(QStringLiteral("section sum %1: %2 against %3").arg(i).arg(somasT[i]).arg(somasF[i])));
        comparaValores({somasT[2], somasT[6]}, {somasF[2], somasF[6]}, 0.05, "weights");

        // The movement A to E: text page, form page 2, detail, register.
        const Movimento noTexto = movimentoTexto(textoBoletim);
        const Movimento form = movimentoFormulario(*doc, completo);
        const bulletin::MovimentacaoGado m = bulletin::CalculaMovimentacao(s, bulletin::QtdeAbatida(s));
        const Movimento detalhe{m.saldoAnterior,    m.entradaMesmaUF, m.entradaOutrasUF, m.somaEntradas,
                                m.subtotalEntradas, m.qtdeAbatida,    m.somaSaidas,      m.saldoProximo};
        comparaValores(noTexto, form, 0, "movement, text against form");
        comparaValores(detalhe, form, 0, "movement, detail against form");
        comparaValores(movimentoRol(s), form, 0, "movement, register against form");
        // Slaughtered head are the sections' head.
        QCOMPARE(form[5], somasF[0] + somasF[4]);

        // The demonstrative, both ways: each line's ICMS paid and credit, and the total.
        const Demonstrativo dt = demonstrativoTexto(PaginasTexto(bulletin::ImprimeDemonstrativoTexto, s));
        const Demonstrativo df = demonstrativoFormulario(*bulletin::DemonstrativoFormulario(s).gera());
        comparaValores(dt.pagos, df.pagos, meioCentavo, "ICMS paid");
        comparaValores(dt.creditos, df.creditos, meioCentavo, "demonstrative credits");
        QVERIFY(qAbs(dt.total - df.total) <= meioCentavo);
    }

    // Every placed item of both layouts and of the demonstrative lies inside the
    // paper's margins (the copy label excepted, which sits at the left edge, 4.5 mm in),
    // and no text, by its measured width, crosses a rule of the form: it stays in its
    // cell. Printed with the longest company name, address and city.
    void everyItemInsideMarginsAndCells_data()
    {
        QTest::addColumn<double>("id");
        QTest::addColumn<bool>("demonstrativo");
        QTest::addColumn<QMarginsF>("margens"); // millimetres
        const QMarginsF formulario(15, 12, 13, 8);
        QTest::newRow("complete layout") << m_figuras << false << formulario;
        QTest::newRow("short layout") << idDe(QStringLiteral("codigo_empresa = 2 ORDER BY data LIMIT 1")) << false
                                      << formulario;
        QTest::newRow("demonstrative") << m_figuras << true << QMarginsF(0.4, 1.0, 0.4, 6.35);
    }

    void everyItemInsideMarginsAndCells()
    {
        QFETCH(double, id);
        QFETCH(bool, demonstrativo);
        QFETCH(QMarginsF, margens);
        const bulletin::SelecaoImpressao s = selecao(id);
        const auto doc =
            demonstrativo ? bulletin::DemonstrativoFormulario(s).gera() : bulletin::BoletimFormulario(s).gera();
        const QSize papel = doc->pageSize(0);
        const double folga = 100; // 0,1 mm
        const QRectF area(margens.left() * 1000 - folga, margens.top() * 1000 - folga,
                          papel.width() - (margens.left() + margens.right()) * 1000 + 2 * folga,
                          papel.height() - (margens.top() + margens.bottom()) * 1000 + 2 * folga);

        struct Regra {
            bool vertical;
            double em, de, ate; // position across, and the span along
        };
        for (int page = 0; page < doc->pageCount(); ++page) {
            std::vector<Regra> regras;
            for (const platform::PlacedItem &p : doc->page(page).items) {
                const QRectF b(p.box);
                if (p.kind == platform::PlacedItem::Line) {
                    if (b.width() == 0)
                        regras.push_back({true, b.left(), b.top(), b.bottom()});
                    else if (b.height() == 0)
                        regras.push_back({false, b.top(), b.left(), b.right()});
                } else if (p.kind == platform::PlacedItem::Box) {
                    regras.push_back({true, b.left(), b.top(), b.bottom()});
                    regras.push_back({true, b.right(), b.top(), b.bottom()});
                    regras.push_back({false, b.top(), b.left(), b.right()});
                    regras.push_back({false, b.bottom(), b.left(), b.right()});
                }
            }
            for (const platform::PlacedItem &p : doc->page(page).items) {
                QRectF tinta(p.box);
                if (p.kind == platform::PlacedItem::Text) {
                    if (p.text.trimmed().isEmpty() || p.rotation != 0)
                        continue;
                    const platform::ReportFont &fonte = doc->font(p.font);
                    // From the baseline up to the capitals, along the measured text.
                    const double altura = fonte.size * 352.8 * 0.7;
                    tinta = QRectF(p.origin.x(), p.origin.y() - altura, platform::TextMetrics::width(fonte, p.text),
                                   altura);
                }
                const QString onde = QStringLiteral("page %1, %2 \"%3\" at %4..%5 mm")
                                         .arg(page + 1)
                                         .arg(doc->itemName(p), p.text)
                                         .arg(tinta.left() / 1000, 0, 'f', 1)
                                         .arg(tinta.right() / 1000, 0, 'f', 1);
                if (tinta.right() <= margens.left() * 1000) {
                    // the copy label at the left edge
                    QVERIFY2(tinta.left() >= 4400 && !demonstrativo, qPrintable(QStringLiteral("outside: ") + onde));
                    continue;
                }
                const bool dentro = tinta.left() >= area.left() && tinta.right() <= area.right()
                    && tinta.top() >= area.top() && tinta.bottom() <= area.bottom();
                QVERIFY2(dentro,
                         qPrintable(
                             QStringLiteral("outside the margins: ") + onde
                             + QStringLiteral(", %1..%2 mm down").arg(tinta.top() / 1000).arg(tinta.bottom() / 1000)));
                if (p.kind != platform::PlacedItem::Text)
                    continue;
                for (const Regra &r : regras) {
                    const bool cruza = r.vertical ? r.em > tinta.left() + folga && r.em < tinta.right() - folga
                            && r.de < tinta.bottom() - folga && r.ate > tinta.top() + folga
                                                  : r.em > tinta.top() + folga && r.em < tinta.bottom() - folga
                            && r.de < tinta.right() - folga && r.ate > tinta.left() + folga;
                    QVERIFY2(!cruza, qPrintable(QStringLiteral("crosses a rule at %1 mm: ").arg(r.em / 1000) + onde));
                }
            }
        }
    }

    // 01/12 BOVINOS: the day has a buffalo bulletin too, which once switched the
    // values-only printout to the settlement's ICMS (5.863,20, total 8.423,45).
    // Both ways now: 3.686,76 + 1.883,28 = 5.570,04 and 2.560,25; total 8.130,29.
    void icmsPaidDoesNotDependOnOtherBulletins()
    {
        const bulletin::SelecaoImpressao s =
            selecao(idDe(QStringLiteral("data = '2026-12-01' AND codigo_empresa = 1 AND id_grupo_especie = 1")));
        QVERIFY(m_base
                    ->value(QStringLiteral("SELECT count(*) FROM kolta_pec.boletim_abate"
                                           " WHERE data = '2026-12-01' AND codigo_empresa = 1"))
                    .toInt()
                > 1);
        const Demonstrativo dt = demonstrativoTexto(PaginasTexto(bulletin::ImprimeDemonstrativoTexto, s));
        QCOMPARE(dt.pagos, (QList<double>{5570.04, 2560.25}));
        QCOMPARE(dt.total, 8130.29);
    }

    // Two equal NOVILHA lines of invoice 880002 stay two lines of 5 head, 14.610,69 and
    // 1.753,28 each in text mode, one line of 10 head, 29.221,38 and 3.506,56 on the
    // form; the lot's 2.700,5 kg count once. The cancelled settlement of invoice
    // 880001 adds nothing: BOI 10 head, 38.000,00 + 2.800,00 = 40.800,00, credit
    // 2.660,00 (2.800,00 less 5 %), 2.700,5 kg. The certificates follow each section's
    // lines: CERT-001 (SP) 1.500,00 under list I, CERT-900 700,00 under list III.
    void equalLinesCancelledSettlementAndCertificates()
    {
        const bulletin::SelecaoImpressao s = selecao(m_figuras);
        const auto paginas = PaginasTexto(bulletin::ImprimeBoletimTexto, s);
        const platform::CellPage &p = paginas.front();
        for (int row : {29, 30}) {
            QCOMPARE(fim(p, row, 18), QStringLiteral("5"));
            QCOMPARE(fim(p, row, 40), QStringLiteral("14.610,69"));
            QCOMPARE(fim(p, row, 75), QStringLiteral("1.753,28"));
        }
        QCOMPARE(fim(p, 29, 52) + fim(p, 30, 52), QStringLiteral("2.700,5"));
        QCOMPARE(inicio(p, 31, 56), QStringLiteral("CERT-001"));
        QCOMPARE(fim(p, 47, 75), QStringLiteral("5.006,56"));
        QCOMPARE((QStringList{fim(p, 53, 18), fim(p, 53, 40), fim(p, 53, 52), fim(p, 53, 75)}),
                 (QStringList{"10", "40.800,00", "2.700,5", "2.660,00"}));
        QCOMPARE(fim(p, 70, 75), QStringLiteral("3.360,00"));

        const auto doc = bulletin::BoletimFormulario(s).gera();
        QCOMPARE((QStringList{texto(*doc, "QUANTIDADE", 0), texto(*doc, "VALOR_TOTAL", 0), texto(*doc, "PESO", 0),
                              texto(*doc, "VALOR_CREDITO", 0)}),
                 (QStringList{"10", "29.221,38", "2.700,50", "3.506,56"}));
        // List I: NOVILHA, CERT-001; list III: BOI, CERT-900.
        QCOMPARE(preenchidos(*doc, "NUMERO_CERTIFICADO", 0), (QStringList{"CERT-001", "CERT-900"}));
        QCOMPARE(preenchidos(*doc, "UF_CERTIFICADO", 0), QStringList{"SP"});
        QCOMPARE(preenchidos(*doc, "VALOR_CREDITO", 0), (QStringList{"3.506,56", "1.500,00", "2.660,00", "700,00"}));
        QCOMPARE(texto(*doc, "ListaI_TOTAL_VALOR_CREDITO", 0), QStringLiteral("5.006,56"));
        QCOMPARE(texto(*doc, "ListaIII_TOTAL_VALOR_CREDITO", 0), QStringLiteral("3.360,00"));
        QCOMPARE(texto(*doc, "ListaIII_TOTAL_PESO", 0), QStringLiteral("2.700,50"));
    }

    // Complement 880004 of invoice 880001 is credited on 880001's bulletin only
    // (70,00); 880005, without an origin invoice, on none, and the demonstrative says
    // so. Invoice 880001 counts its live settlement only: operation 38.000,00, due 12 %
    // = 4.560,00, credit 2.660,00.
    void complementCreditedOnceAndOrphanNamed()
    {
        const bulletin::SelecaoImpressao bovinos = selecao(m_figuras);
        const auto paginas = PaginasTexto(bulletin::ImprimeDemonstrativoTexto, bovinos);
        const platform::CellPage &p = paginas.front();
        QCOMPARE((QStringList{fim(p, 5, 91), fim(p, 5, 120), fim(p, 5, 162), fim(p, 5, 185), fim(p, 5, 208)}),
                 (QStringList{"40.000,00", "2.660,00", "38.000,00", "4.560,00", "2.660,00"}));
        QCOMPARE((QStringList{inicio(p, 6, 126), fim(p, 6, 208)}), (QStringList{"880004", "70,00"}));
        QVERIFY(inicio(p, 7, 41).contains(QLatin1String("880005")));
        QCOMPARE(fim(p, 37, 208), QStringLiteral("2.730,00"));

        const bulletin::SelecaoImpressao bubalinos =
            selecao(idDe(QStringLiteral("data = '2026-12-10' AND id_grupo_especie = 2")));
        const Demonstrativo d = demonstrativoTexto(PaginasTexto(bulletin::ImprimeDemonstrativoTexto, bubalinos));
        QVERIFY(d.creditos.isEmpty());
        QCOMPARE(d.total, 0.0);
    }
};

QTEST_MAIN(tst_FigurasBoletim)
#include "tst_FigurasBoletim.moc"
