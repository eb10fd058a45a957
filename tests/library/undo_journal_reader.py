"""An independent reader of the undo journal, for the tests: the two files
parsed here from their byte layout, not through the product's code."""
import struct

FILE_INDEX_MAGIC = bytes.fromhex("93584483")
TAG_MAGIC = bytes.fromhex("83838443")


def item_block(items):
    """(name, value) pairs as an item block."""
    out = struct.pack("<i", len(items))
    for name, value in items:
        body = name.encode("utf-16-le") + b"\0\0" + value.encode("utf-16-le") + b"\0\0"
        out += struct.pack("<i", len(body) + 4) + body
    return out


def parse_item_block(data):
    count, = struct.unpack_from("<i", data, 0)
    pos, items = 4, []
    for _ in range(count):
        size, = struct.unpack_from("<i", data, pos)
        text = data[pos + 4:pos + size]
        name_end = next(i for i in range(0, len(text), 2) if text[i:i + 2] == b"\0\0")
        value_end = next(i for i in range(name_end + 2, len(text), 2) if text[i:i + 2] == b"\0\0")
        items.append((text[:name_end].decode("utf-16-le"), text[name_end + 2:value_end].decode("utf-16-le")))
        pos += size
    assert pos == len(data), "item block has trailing bytes"
    return items


def file_index_record(path):
    raw = path.encode("utf-16-le")
    return FILE_INDEX_MAGIC + struct.pack("<I", len(raw)) + raw


def tag_record(index, items):
    block = item_block(items)
    return TAG_MAGIC + struct.pack("<II", index, len(block)) + block


def read_file_index(data):
    """The paths, asserting that the file parses to its very end."""
    pos, paths = 0, []
    while pos < len(data):
        assert data[pos:pos + 4] == FILE_INDEX_MAGIC, "bad magic at %d" % pos
        n, = struct.unpack_from("<I", data, pos + 4)
        assert pos + 8 + n <= len(data), "record cut short at %d" % pos
        paths.append(data[pos + 8:pos + 8 + n].decode("utf-16-le"))
        pos += 8 + n
    return paths


def read_tags(data):
    """(index, items) of every record, asserting that the file parses to its end."""
    pos, records = 0, []
    while pos < len(data):
        assert data[pos:pos + 4] == TAG_MAGIC, "bad magic at %d" % pos
        index, m = struct.unpack_from("<II", data, pos + 4)
        assert pos + 12 + m <= len(data), "record cut short at %d" % pos
        records.append((index, parse_item_block(data[pos + 12:pos + 12 + m])))
        pos += 12 + m
    return records
