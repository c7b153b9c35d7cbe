#pragma once

// One connected end of a named pipe opened for overlapped I/O, read and written
// without blocking: each operation's completion event wakes a QWinEventNotifier on
// this thread. At most one read and one write are under way at a time.
#include <QByteArray>
#include <QObject>

#include <windows.h>

#include <functional>

class QWinEventNotifier;

class PipeStream final : public QObject {
public:
    // Takes the handle. Nothing is read until start().
    explicit PipeStream(HANDLE pipe, QObject *parent = nullptr);
    // Cancels what is under way and waits for the system to let go of the buffers.
    ~PipeStream() override;

    // Called with each chunk read, and once when the peer has gone or an operation
    // failed. Neither may delete the stream (deleteLater does).
    std::function<void(const QByteArray &)> received;
    std::function<void()> closed;

    bool start();
    void write(const QByteArray &bytes);
    // Bytes handed to write() that the peer has not taken yet.
    qint64 unsent() const { return m_writing.size() + m_queue.size(); }
    bool isOpen() const { return m_pipe != INVALID_HANDLE_VALUE; }
    // Ends the connection; closed is not called.
    void close();

private:
    void startRead();
    void readDone();
    void startWrite();
    void writeDone();
    void fail();

    HANDLE m_pipe = INVALID_HANDLE_VALUE;
    OVERLAPPED m_readOv{};
    OVERLAPPED m_writeOv{};
    QWinEventNotifier *m_readNotifier = nullptr;
    QWinEventNotifier *m_writeNotifier = nullptr;
    bool m_reading = false;
    char m_readBuffer[4096] = {};
    QByteArray m_writing; // the bytes of the write under way: they stay put until it ends
    QByteArray m_queue;
};
