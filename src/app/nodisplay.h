#pragma once
// Where no window system can be reached (no display named, or one that cannot be opened), Qt
// ends the program with an abort while the application is made, after lines of its own that
// suggest reinstalling it. Between these two calls the program holds Qt's messages back: if
// making the application fails, it says in one line that no display could be opened and exits
// with status 1; otherwise the messages held back are passed on as Qt would have shown them.

void holdMessagesWhileConnecting();
void passOnHeldMessages();
