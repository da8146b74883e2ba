// A helper program of the tests (the simulated VCI, the companion that holds a named lock, korvex-trace)
// started as a child process with posix_spawn: its standard output and error go to files, its standard
// input is a pipe the test can close. posix_spawn rather than QProcess, whose clone-based start the
// ThreadSanitizer runtime cannot follow, so that the communication tests also run under that sanitizer.
#pragma once

#include "common/TestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace korvex::test {

class ProgramaPrueba {
public:
    ProgramaPrueba() = default;
    ProgramaPrueba(const ProgramaPrueba&) = delete;
    ProgramaPrueba& operator=(const ProgramaPrueba&) = delete;
    ~ProgramaPrueba()
    {
        parar();
        cerrarEntrada();
    }

    // Starts the program with its arguments; false (and error() says why) when it cannot be started.
    bool iniciar(const QString& programa, const QStringList& argumentos)
    {
        salida_ = tmp_.file("stdout");
        errores_ = tmp_.file("stderr");
        int tubo[2];
        if (pipe2(tubo, O_CLOEXEC) != 0) {
            error_ = QStringLiteral("pipe: %1").arg(errno);
            return false;
        }
        std::vector<std::string> a{programa.toStdString()};
        for (const QString& x : argumentos)
            a.push_back(QFile::encodeName(x).toStdString());
        std::vector<char*> argv;
        for (std::string& x : a)
            argv.push_back(x.data());
        argv.push_back(nullptr);
        const QByteArray out = QFile::encodeName(salida_), err = QFile::encodeName(errores_);
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_adddup2(&acciones, tubo[0], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&acciones, STDERR_FILENO, err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Nothing else of the test process is inherited (its pipes to the test runner above all: a child
        // left behind must not hold them open).
        posix_spawn_file_actions_addclosefrom_np(&acciones, STDERR_FILENO + 1);
        const int r = posix_spawn(&pid_, argv[0], &acciones, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&acciones);
        ::close(tubo[0]);
        if (r != 0) {
            ::close(tubo[1]);
            pid_ = -1;
            error_ = QStringLiteral("%1: %2").arg(programa, QString::fromLocal8Bit(strerror(r)));
            return false;
        }
        entrada_ = tubo[1];
        return true;
    }

    // Waits for the first line of the standard output and gives it without its end of line; empty when
    // the program ends or `limiteMs` passes first.
    QByteArray primeraLinea(int limiteMs = 10000)
    {
        QByteArray linea;
        esperarHasta(
            [&] {
                const QByteArray s = salida();
                const qsizetype fin = s.indexOf('\n');
                if (fin >= 0) {
                    linea = s.left(fin);
                    return true;
                }
                return !enMarcha();
            },
            limiteMs);
        return linea;
    }

    QByteArray salida() const { return leer(salida_); }
    QByteArray errores() const { return leer(errores_); }
    const QString& error() const { return error_; }

    bool enMarcha()
    {
        if (pid_ <= 0)
            return false;
        int estado = 0;
        const pid_t r = waitpid(pid_, &estado, WNOHANG);
        if (r == 0)
            return true;
        if (r == pid_)
            codigo_ = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
        pid_ = -1;
        return false;
    }

    // Waits for the program to end by itself.
    bool esperarFin(int limiteMs = 10000)
    {
        return esperarHasta([&] { return !enMarcha(); }, limiteMs);
    }
    // The exit status, or 128 + the signal that ended it; -1 while it runs or when it never ran.
    int codigoSalida() const { return codigo_; }

    // Closes the program's standard input (the companion lets its lock go on that).
    void cerrarEntrada()
    {
        if (entrada_ >= 0)
            ::close(entrada_);
        entrada_ = -1;
    }

    // Asks the program to end (SIGTERM), then kills it when it has not ended within 10 s.
    void parar()
    {
        if (!enMarcha())
            return;
        ::kill(pid_, SIGTERM);
        if (!esperarFin(10000)) {
            ::kill(pid_, SIGKILL);
            esperarFin(10000);
        }
    }

private:
    static QByteArray leer(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempFolder tmp_;
    QString salida_;
    QString errores_;
    QString error_;
    pid_t pid_ = -1;
    int entrada_ = -1;
    int codigo_ = -1;
};

} // namespace korvex::test
