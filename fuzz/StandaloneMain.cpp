// Runs a fuzz target once over each file named on the command line (or each file of a folder), for
// compilers without libFuzzer: the seed corpora still run as regression inputs.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void runFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                           std::size_t(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.startsWith('-'))
            continue;
        const QFileInfo info(argument);
        const QStringList files =
            info.isDir() ? QDir(argument).entryList(QDir::Files, QDir::Name) : QStringList{};
        for (const QString& name : files) {
            runFile(QDir(argument).filePath(name));
            ++inputs;
        }
        if (!info.isDir()) {
            runFile(argument);
            ++inputs;
        }
    }
    std::printf("ran %d inputs\n", inputs);
    return 0;
}
