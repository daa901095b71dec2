// The real dravost program for tests: started with a settings store, a port folder, a home for its
// unit files and a test-hook FIFO of the test's own, its log collected.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <string>

namespace dravost::testing {

class DravostProgram {
 public:
  // How long a test waits at most for the program to answer: a line on a port, a log line, its
  // end. The answer comes within a second on an idle machine; a loaded one running the sanitizer
  // build can take many, and the limit only ends a test whose answer never comes.
  static constexpr std::chrono::seconds kAnswerLimit{60};

  // PORT_DIR is where the program finds COMn; the rest lives in a folder of this object.
  explicit DravostProgram(const std::string& port_dir = "");
  ~DravostProgram();

  QString Folder() const { return folder_.path(); }
  std::string SettingsFile() const;
  QProcessEnvironment& Environment() { return environment_; }

  // Starts the program with the arguments; false when it does not start.
  bool Start(const QStringList& arguments = {});
  // Runs the program with the arguments to its end; its exit code, or -1 when it does not end
  // within the time.
  int Run(const QStringList& arguments, std::chrono::milliseconds limit = kAnswerLimit);

  // Writes one line into the test hook.
  void Command(const std::string& line);
  // Waits for the program's end; its exit code, or -1.
  int WaitForEnd(std::chrono::milliseconds limit = kAnswerLimit);
  // Waits until the log holds the text.
  bool WaitForLog(const std::string& text, std::chrono::milliseconds limit = kAnswerLimit);
  bool Running() const { return process_.state() != QProcess::NotRunning; }
  void Terminate() { process_.terminate(); }
  // Everything the program wrote on its standard output and error so far.
  std::string Log();

 private:
  QTemporaryDir folder_;
  QProcessEnvironment environment_;
  QProcess process_;
  std::string log_;
  int fifo_ = -1;
};

}  // namespace dravost::testing
