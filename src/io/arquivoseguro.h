#ifndef ZENTOKA_ARQUIVOSEGURO_H
#define ZENTOKA_ARQUIVOSEGURO_H

#include <QByteArray>
#include <QString>

#include <cstdio>

// Writes a file so that the file it replaces survives any failure: the text goes to a
// temporary file beside the target, which replaces the target only once every byte is written.
class ArquivoSeguro {
public:
    explicit ArquivoSeguro(const QString &nome);
    ~ArquivoSeguro();
    ArquivoSeguro(const ArquivoSeguro &) = delete;
    ArquivoSeguro &operator=(const ArquivoSeguro &) = delete;

    // The stream to write to, or null when it cannot be created (erro() tells why).
    FILE *abrir();
    // Flushes, closes and puts the file in place; false, with erro() set, when that fails.
    bool concluir();
    QString erro() const { return mensagem; }

private:
    // Closes and removes the temporary file of an unfinished save.
    void descartar();

    QString destino;
    QByteArray alvo;        // the 8-bit name of the file that is replaced
    QByteArray temporario;  // the 8-bit name of the file being written, empty when none
    FILE *arquivo = nullptr;
    QString mensagem;
};

#endif
