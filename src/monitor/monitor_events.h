#pragma once
// What the connection monitor tells the program and its main window. The program implements
// it; tests record it.

#include <cstdint>
#include <string_view>

namespace taryfon {

class MonitorEvents {
public:
    virtual ~MonitorEvents() = default;
    // The main window's "Sesja" field (202): "00:00:00" at the start, the running time at
    // every tick.
    virtual void ShowSessionTime(std::string_view text) = 0;
    // A failed dial attempt was appended to the table: the list is to be built anew.
    virtual void DialAttemptStored() = 0;
    // A connection ended and its record was appended (unless the table was full): the list
    // is built anew and the time statistics count it; "Sesja" then reads "Brak".
    // `runningSeconds` is what "Sesja" was counting, `storedSeconds` the stored duration.
    virtual void ConnectionStored(uint32_t runningSeconds, uint32_t storedSeconds) = 0;
    // "taryfon.dat" could not be written: the record stays in the table, later saves try
    // again.
    virtual void DataFileNotSaved() = 0;
    // The table has no room for the record.
    virtual void TableFull() = 0;
    // The monitor window's "Lista" button: the main window comes to the foreground.
    virtual void ShowMainWindow() = 0;
};

} // namespace taryfon
