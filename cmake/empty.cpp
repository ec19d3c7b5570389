// Placeholder translation unit for a tier that has no sources yet.
