#ifndef ZENTOKA_DIALOGOSARQUIVO_H
#define ZENTOKA_DIALOGOSARQUIVO_H

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <functional>

class QWidget;
struct LeituraSimulacao;

// The file dialogs and failure reports of the world's file commands and exports, with the
// toolkit's modal dialogs over the world widget unless a test answers in their place.
class DialogosArquivo {
    Q_DECLARE_TR_FUNCTIONS(MundoQT)

public:
    explicit DialogosArquivo(QWidget *dono) : dono(dono) {}

    // When set, these are asked instead of a file dialog and a message box, so that tests can
    // answer without blocking. A null name means the dialog was cancelled.
    std::function<QString(const QString &titulo, const QString &filtro, bool salvar)>
        escolherArquivo;
    std::function<void(const QString &titulo, const QString &texto)> avisarFalha;

    // Asks for a file and opens it for reading, reporting one that cannot be opened or is a
    // folder; null when the dialog was cancelled or the file could not be opened. The name
    // chosen goes to nome when given.
    FILE *abrir(const QString &titulo, const QString &filtro, QString *nome = nullptr);
    QString arquivoParaSalvar(const QString &titulo, const QString &filtro);
    void relatarFalha(const QString &titulo, const QString &texto);
    // What the user is told of a simulation file that was refused or broke off; empty for
    // one read whole.
    static QString sobreLeitura(const QString &nome, const LeituraSimulacao &leitura);
    // Writes through a safe replacement and reports a save that could not be completed.
    void gravar(const QString &nome, const QString &titulo,
                const std::function<void(FILE *)> &escrever);

private:
    QString arquivoParaAbrir(const QString &titulo, const QString &filtro);
    FILE *abrirParaLer(const QString &nome, const QString &titulo);

    QWidget *dono;
};

#endif
