#pragma once

#include <QStringList>

// The run files opened or saved last, newest first, in this program's own
// settings.

QStringList RecentFiles();
void AddRecentFile(const QString &path);
void RemoveRecentFile(const QString &path);

// The folder of the file opened last, where the next file dialog starts;
// empty before the first.
QString RecentFolder();
