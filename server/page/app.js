// The phone page: its own developer writes it.
