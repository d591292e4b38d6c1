#pragma once

// How the counter output reports a counter name it cannot store. The counter
// output needs nothing but the standard library, so each library that builds
// it supplies this one function: the framework base passes it to its
// assertion report, the log bridge writes a line to the standard error
// stream. It stays hidden, so the two libraries never share one.
void UCounterOutputReport(const char* condition, const char* comment, const char* file, int line);
