"""Shared pieces from which every Vessaro model is built."""
