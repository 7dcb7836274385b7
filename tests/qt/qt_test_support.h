// What the widget tests share (header only: every *_test.cpp of this folder is one test program): one
// QApplication, a program directory with a texts file whose message N reads "M<N>", and an answerer for the
// message boxes the window opens.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "ui/widgets/desktop_program.h"
#include "ui/widgets/dialog_forms.h"

namespace planorex::testing {

QApplication& Application();

// A program directory holding QV.QVT: lines 1..173 "M0".."M172", 174..186 "H174".."H186",
// 187..266 "B1".."B80".
class ProgramDirectory {
  public:
    ProgramDirectory();
    std::string HostPath() const { return dir_.path().toStdString(); }
    std::string File(const std::string& name) const { return HostPath() + "/" + name; }

  private:
    QTemporaryDir dir_;
};

struct SeenBox {
    std::string caption;
    std::string text;
    std::vector<std::string> buttons;
};

// Answers the message boxes as they open: the next answer is the index of the button to click,
// -1 for Escape. Each box is answered after delayMs.
class BoxAnswerer {
  public:
    explicit BoxAnswerer(std::vector<int> answers, int delayMs = 0);
    std::vector<SeenBox> seen;

  private:
    void Poll();
    std::vector<int> answers_;
    int delayMs_;
    QTimer timer_;
    QWidget* answering_ = nullptr;
};

// The program with its default actions on a program directory of its own: Write puts a file there
// before Launch builds the program and shows its window.
class DesktopProgramTest : public ::testing::Test {
  protected:
    void SetUp() override { Application(); }

    void Write(const char* name, const char* text) {
        QFile file(QString::fromStdString(directory.File(name)));
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }
    void Launch() {
        DesktopOptions options;
        options.programDirectory = directory.HostPath();
        options.parameters = {"planorex"};
        program = std::make_unique<DesktopProgram>(options);
        program->Form1->show();
    }
    double Letter(char c) const { return program->state.interpreter.letters[static_cast<std::size_t>(c)]; }

    ProgramDirectory directory;
    std::unique_ptr<DesktopProgram> program;
};

// Lets the event loop run for ms milliseconds.
void Wait(int ms);
// Lets the event loop run until done() holds, at most timeoutMs; the last value of done().
template <typename Done>
bool WaitUntil(Done done, int timeoutMs = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return done();
}

inline QApplication& Application() {
    static int argc = 1;
    static char name[] = "test_qt";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    // The offscreen platform complains about size hints on every window; nothing to see there.
    static QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.contains(QLatin1String("propagateSizeHints"))) {
                previous(type, context, message);
            }
        });
    return *application;
}

inline ProgramDirectory::ProgramDirectory() {
    QFile texts(dir_.filePath(QStringLiteral("QV.QVT")));
    texts.open(QIODevice::WriteOnly);
    for (int line = 1; line <= 266; ++line) {
        QByteArray text = line <= 173   ? "M" + QByteArray::number(line - 1)
                          : line <= 186 ? "H" + QByteArray::number(line)
                                        : "B" + QByteArray::number(line - 186);
        texts.write(text + "\r\n");
    }
}

inline BoxAnswerer::BoxAnswerer(std::vector<int> answers, int delayMs)
    : answers_(std::move(answers)), delayMs_(delayMs) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
}

inline void BoxAnswerer::Poll() {
    auto* box = qobject_cast<TForm2*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || box == answering_) {
        return;
    }
    answering_ = box;
    SeenBox s;
    s.caption = box->windowTitle().toStdString();
    s.text = box->Label1->text().toStdString();
    for (QPushButton* button : box->Buttons) {
        if (button->isVisible()) {
            s.buttons.push_back(button->text().toStdString());
        }
    }
    seen.push_back(s);
    int answer = answers_.empty() ? -1 : answers_.front();
    if (!answers_.empty()) {
        answers_.erase(answers_.begin());
    }
    QTimer::singleShot(delayMs_, box, [this, box, answer] {
        if (answer >= 0) {
            box->Buttons[static_cast<std::size_t>(answer)]->click();
        } else {
            QTest::keyClick(box, Qt::Key_Escape);
        }
        answering_ = nullptr;
    });
}

inline void Wait(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

}  // namespace planorex::testing
