#pragma once

#include <QString>

#include <vector>

namespace platform {
class Query;
}

namespace bulletin {

struct SelecaoImpressao;

// The herd movement of one bulletin, in head: what opens it, what entered, what
// left and what it carries to the next bulletin. The detail, the printouts and any
// register of periods take the figures from here.
struct MovimentacaoGado {
    bool temAnterior = false;       // false: the first bulletin of its chain
    double numeroAnterior = 0;      // NUMERO of the previous bulletin
    QString numeroAnoAnterior;      // and as shown, "007/2026"
    double saldoAnterior = 0;       // A: the previous bulletin's carried balance
    bool saldoAnteriorInformado = false;   // that balance was filled in (not null)
    double entradaMesmaUF = 0;      // entries from the company's state
    double entradaOutrasUF = 0;     // entries from other states
    double somaEntradas = 0;        // B
    double subtotalEntradas = 0;    // C = A + B
    double qtdeAbatida = 0;         // slaughtered on the day
    double saidaEmPe = 0;           // left alive
    double quantidadeSaida1 = 0;    // the two further exits described by the user
    double quantidadeSaida2 = 0;
    double somaSaidas = 0;          // D = slaughtered + alive + the two exits
    double saldoProximo = 0;        // E = C - D, carried to the next bulletin

    // New exit figures (null counts as 0); D and E follow.
    void defineSaidas(double emPe, double saida1, double saida2);
    // Heads slaughtered on the day; D and E follow.
    void defineAbatidos(double qtde);
};

// The movement of the selection's bulletin: A from the previous bulletin on the
// server's rule, the entries of Q_Entradas, the exits of the bulletin row as the
// selection holds it, and `qtdeAbatida` heads slaughtered (a printout counts them
// on the lines it prints). One statement on Data_Base; a failure raises its error.
MovimentacaoGado CalculaMovimentacao(const SelecaoImpressao &selecao, double qtdeAbatida);
// The same with the heads slaughtered read in that statement too (QtdeAbatida).
MovimentacaoGado CalculaMovimentacao(const SelecaoImpressao &selecao);

// The movements of many bulletins, in the order given, in the same one statement
// whatever their number: each as CalculaMovimentacao gives it with nothing
// slaughtered yet (defineAbatidos completes it).
std::vector<MovimentacaoGado> LeMovimentacoes(const std::vector<SelecaoImpressao> &selecoes);

// The heads slaughtered on the selection's day: what TOTAL_ABATIDO of Q_MesmaUF
// and of Q_OutrasUF add up to, read in one row.
double QtdeAbatida(const SelecaoImpressao &selecao);

// TOTAL_ABATIDO of an open list of the day's entry-invoice lines; 0 when it is empty.
double TotalAbatido(const platform::Query &linhasDia);

} // namespace bulletin
