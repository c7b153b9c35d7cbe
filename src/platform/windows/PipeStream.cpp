#include "platform/windows/PipeStream.h"

#include <QWinEventNotifier>

#include <utility>

namespace {

// Manual-reset, as overlapped I/O wants; ReadFile and WriteFile reset it on start.
HANDLE newEvent()
{
    return CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

// Waits for a cancelled operation to end, so that its buffer may go.
void settle(HANDLE pipe, OVERLAPPED &ov)
{
    DWORD n = 0;
    GetOverlappedResult(pipe, &ov, &n, TRUE);
}

} // namespace

PipeStream::PipeStream(HANDLE pipe, QObject *parent) : QObject(parent), m_pipe(pipe)
{
    m_readOv.hEvent = newEvent();
    m_writeOv.hEvent = newEvent();
    m_readNotifier = new QWinEventNotifier(m_readOv.hEvent, this);
    m_writeNotifier = new QWinEventNotifier(m_writeOv.hEvent, this);
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    connect(m_readNotifier, &QWinEventNotifier::activated, this, &PipeStream::readDone);
    connect(m_writeNotifier, &QWinEventNotifier::activated, this, &PipeStream::writeDone);
}

PipeStream::~PipeStream()
{
    close();
    delete m_readNotifier;
    delete m_writeNotifier;
    CloseHandle(m_readOv.hEvent);
    CloseHandle(m_writeOv.hEvent);
}

bool PipeStream::start()
{
    if (!isOpen() || !m_readOv.hEvent || !m_writeOv.hEvent)
        return false;
    startRead();
    return isOpen();
}

void PipeStream::close()
{
    if (!isOpen())
        return;
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    CancelIoEx(m_pipe, nullptr);
    if (m_reading)
        settle(m_pipe, m_readOv);
    if (!m_writing.isEmpty())
        settle(m_pipe, m_writeOv);
    m_reading = false;
    m_writing.clear();
    m_queue.clear();
    CloseHandle(m_pipe);
    m_pipe = INVALID_HANDLE_VALUE;
}

void PipeStream::fail()
{
    if (!isOpen())
        return;
    close();
    if (closed)
        closed();
}

void PipeStream::startRead()
{
    const HANDLE event = m_readOv.hEvent;
    m_readOv = OVERLAPPED{};
    m_readOv.hEvent = event;
    if (!ReadFile(m_pipe, m_readBuffer, sizeof m_readBuffer, nullptr, &m_readOv)) {
        if (GetLastError() != ERROR_IO_PENDING) {
            fail();
            return;
        }
    } else {
        // Done at once: the event says so too, and readDone takes it from there.
        SetEvent(event);
    }
    m_reading = true;
    m_readNotifier->setEnabled(true);
}

void PipeStream::readDone()
{
    DWORD n = 0;
    if (!GetOverlappedResult(m_pipe, &m_readOv, &n, FALSE)) {
        if (GetLastError() == ERROR_IO_INCOMPLETE)
            return;
        m_reading = false;
        fail();
        return;
    }
    m_reading = false;
    m_readNotifier->setEnabled(false);
    ResetEvent(m_readOv.hEvent);
    if (n > 0 && received)
        received(QByteArray(m_readBuffer, qsizetype(n)));
    if (isOpen())
        startRead();
}

void PipeStream::write(const QByteArray &bytes)
{
    if (!isOpen() || bytes.isEmpty())
        return;
    m_queue += bytes;
    if (m_writing.isEmpty())
        startWrite();
}

void PipeStream::startWrite()
{
    m_writing = std::exchange(m_queue, {});
    if (m_writing.isEmpty())
        return;
    const HANDLE event = m_writeOv.hEvent;
    m_writeOv = OVERLAPPED{};
    m_writeOv.hEvent = event;
    if (!WriteFile(m_pipe, m_writing.constData(), DWORD(m_writing.size()), nullptr, &m_writeOv)) {
        if (GetLastError() != ERROR_IO_PENDING) {
            m_writing.clear();
            fail();
            return;
        }
    } else {
        SetEvent(event);
    }
    m_writeNotifier->setEnabled(true);
}

void PipeStream::writeDone()
{
    DWORD n = 0;
    if (!GetOverlappedResult(m_pipe, &m_writeOv, &n, FALSE)) {
        if (GetLastError() == ERROR_IO_INCOMPLETE)
            return;
        m_writing.clear();
        fail();
        return;
    }
    m_writeNotifier->setEnabled(false);
    ResetEvent(m_writeOv.hEvent);
    // A pipe write in byte mode ends when all of it is taken; keep any rest first.
    m_queue.prepend(m_writing.mid(qsizetype(n)));
    m_writing.clear();
    startWrite();
}
