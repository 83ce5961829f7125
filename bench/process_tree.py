"""Memory of a process and all its descendants, for the benchmarks that fetch pages."""
import os


def tree_kb(root):
    """Sum of Pss (kB) over root and every process below it."""
    kids = {}
    for p in os.listdir('/proc'):
        if p.isdigit():
            try:
                stat = open('/proc/%s/stat' % p).read()
                kids.setdefault(int(stat[stat.rindex(')') + 2:].split()[1]), []).append(int(p))
            except OSError:
                pass
    total, todo = 0, [root]
    while todo:
        pid = todo.pop()
        try:
            for line in open('/proc/%d/smaps_rollup' % pid):
                if line.startswith('Pss:'):
                    total += int(line.split()[1])
        except OSError:
            pass
        todo += kids.get(pid, [])
    return total
