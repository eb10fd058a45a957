"""The demo library: six synthetic albums (FLAC with tags and a cover
picture), their rip database records and the lookup service's table. Some
albums are accurate rips, some have ripping errors, one is unknown to the
database; the lookup service knows every second album. The demo, the
report test and the window tests use it."""

import os

import album_factory
import rip_checksums

KINDS = ("accurate", "errors", "unknown", "accurate", "errors", "accurate")
TRACKS = 3
SECONDS = 10


def make_demo_library(root):
    """The albums (root/library), their records (root/database) and the
    lookup table (root/lookup.txt); returns {album number: (kind, disc
    identifier, folder)}."""
    library, database = os.path.join(root, "library"), os.path.join(root, "database")
    albums = {}
    with open(os.path.join(root, "lookup.txt"), "w", encoding="utf-8") as lookup_table:
        for number, kind in enumerate(KINDS, start=1):
            identifier, folder, lengths = album_factory.make_album(library, database, number, kind, TRACKS, SECONDS,
                                                                   cover=True)
            if number % 2 == 0:  # the lookup service knows every second album
                lookup_table.write("%s\t%s\n" % (rip_checksums.toc_key(lengths), identifier))
            albums[number] = (kind, identifier.split(";")[0], folder)
    return albums
