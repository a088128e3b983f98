// A QApplication and nothing else. Prints the arguments that Qt leaves to the program, one a line, so that tests can
// hold the programs' refusals against the Qt that is installed, and on standard error the platform that Qt started.

#include <QApplication>

#include <iostream>

int main(int argc, char** argv)
{
    const QApplication qt(argc, argv);
    for (int i = 1; i < argc; ++i)
        std::cout << argv[i] << '\n';
    std::cerr << "Platform: " << QGuiApplication::platformName().toStdString() << '\n';
}
