// Keeps the library target non-empty while a room has no model code yet.
