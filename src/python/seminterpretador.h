#ifndef ZENTOKA_SEMINTERPRETADOR_H
#define ZENTOKA_SEMINTERPRETADOR_H

#include <pybind11/pybind11.h>

// The interpreter's lock let go while the module works or waits, made while holding it.
// Meanwhile Python takes a Ctrl-C only when the module comes back, which one long tick can
// put off for minutes: so while the main thread is away in the module (from a tenth of a
// second on), a second Ctrl-C before the first is taken ends the process at once, as the
// runner's second Ctrl-C does, after removing the temporary files of the saves under way (no
// file is left half-written: a save replaces its file only once complete). The first one is
// Python's, as ever.
class SemInterpretador {
public:
    SemInterpretador();
    ~SemInterpretador();
    SemInterpretador(const SemInterpretador &) = delete;
    SemInterpretador &operator=(const SemInterpretador &) = delete;

    // Once, when the module is loaded.
    static void preparar();
    // In a child process made by fork: the thread that forked is its main thread.
    static void aposFork();

private:
    bool daPrincipal;
    pybind11::gil_scoped_release semInterpretador;
};

#endif
