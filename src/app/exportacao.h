#ifndef ZENTOKA_EXPORTACAO_H
#define ZENTOKA_EXPORTACAO_H

#include <QCoreApplication>

class HistoricoEstatistico;
class MundoQT;

// The exports: the world view as shown, as a PNG picture, the statistics history as CSV and
// the world's phylogeny as CSV, each through the world widget's file dialogs.
class Exportacao {
    Q_DECLARE_TR_FUNCTIONS(MundoQT)

public:
    Exportacao(MundoQT &vista, const HistoricoEstatistico &historico)
        : vista(vista), historico(historico)
    {
    }

    void salvarImagem();
    void salvarEstatisticas();
    // The tree of the living and their ancestors since the world was made or opened.
    void salvarFilogenia();

private:
    MundoQT &vista;
    const HistoricoEstatistico &historico;
};

#endif
