// Keeps the library target non-empty while no room has windows yet.
