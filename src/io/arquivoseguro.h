#ifndef ZENTOKA_ARQUIVOSEGURO_H
#define ZENTOKA_ARQUIVOSEGURO_H

#include <QByteArray>
#include <QString>

#include <csignal>
#include <cstdio>
#include <functional>

// Writes a file so that the file it replaces survives any failure: the text goes to a
// temporary file beside the target, which replaces the target only once every byte is written.
// Two targets are written where they are instead, as fopen(..., "w") would: what is not a
// regular file (a device, a pipe), and a file the user may write in a folder where no
// temporary file can be made.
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
    // The system's error number of that failure.
    int numeroDoErro() const { return numero; }

    // For a file that another program writes by name: the name to give it, a temporary beside
    // the target ending in the target's extension (which tells that program the format), or
    // the target itself where abrir() would write in place; empty, with erro() set, when the
    // target cannot be written. concluir(), once that program has written it all, puts the
    // temporary in place; until then the target is untouched, and the temporary goes with
    // this object.
    QByteArray reservar();

    // Writes the whole file through escrever, called only once the file is open; empty when
    // it is in place, else why it is not, with the error number in numero when given.
    static QString gravar(const QString &nome, const std::function<void(FILE *)> &escrever,
                          int *numero = nullptr);

    // Whether abrir() could write the target, found without writing or opening anything
    // there: a pipe opened and closed would end its reader's input.
    bool ensaiar();
    // Why `nome` cannot be written, as ensaiar() finds it, a folder named as such; empty when
    // it can.
    static QString recusa(const QString &nome);

    // Opens nome to read, or gives null with the reason's errno in numero; a folder opens but
    // holds nothing to read, so it is refused with EISDIR.
    static FILE *abrirParaLer(const char *nome, int &numero, const char *modo = "r");

    // Removes the temporary file of every save still running; safe in a signal handler, for
    // a program that is about to end at once.
    static void removerTemporarios();

    // The descriptor of this process that a name such as /dev/stdout, /dev/stderr, /dev/fd/N
    // or /proc/self/fd/N stands for, when it is open; -1 for every other name. Such a target
    // is written through the descriptor the program was given, as a shell's process
    // substitution or redirection expects.
    static int descritor(const QString &nome);
    // Whether the name stands for standard output: its descriptor, or the very file that
    // standard output writes to.
    static bool saidaPadrao(const QString &nome);
    // The name with every symbolic link of its last part followed, to the file it finally
    // names, which need not exist: a link is written through, never replaced.
    static QString resolver(const QString &nome);
    // What the name writes to, for telling whether two names are one file: the same text for
    // two links to one file, a file and its hard link, or two names of one descriptor.
    static QString identidade(const QString &nome);

private:
    enum class Modo { Substituir, NoLugar, Descritor };

    // Where the text goes, from the target, its folder and the user's rights; false with
    // the message when it cannot go anywhere.
    bool escolher(Modo &modo);
    FILE *criarTemporario(const QByteArray &extensao = {});
    FILE *abrirNoLugar();
    FILE *abrirDescritor();
    // The stream of fd, opened for writing in place; fd is closed when that fails.
    FILE *escreverNoLugar(int fd);
    void bloquearSigpipe();
    // Removes the temporary files that saves of this target killed before their end left.
    void limparRestos() const;
    // Closes and removes the temporary file of an unfinished save.
    void descartar();
    void falhar(int e);

    QString destino;
    QByteArray alvo;        // the 8-bit name of the file that is replaced
    QByteArray temporario;  // the 8-bit name of the file being written, empty when none
    FILE *arquivo = nullptr;
    int trava = -1;  // holds the temporary file's lock until it has its final name
    bool direto = false;
    bool reservado = false;  // written in place by another program: nothing to flush here
    bool regular = true;
    // A reader that leaves a pipe early must fail the save, not end the program.
    bool semSigpipe = false;
    sigset_t mascaraAnterior;
    QString mensagem;
    int numero = 0;
};

#endif
