#!/usr/bin/env python3
"""Creates the default config.mdb from the schema, with demo data that lets the station
run at once in simulation: six channels' tasks, gamma and X-ray probes, calibrations with
points, materials, one display row, one AGC row and the operator accounts.

Every account gets a fresh random password; the accounts and passwords are written to a
separate file (--password-file) that ./scripts/run prints once and then deletes. The
database keeps only salted PBKDF2-HMAC-SHA256 hashes of the UTF-8 passwords:
    pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>
"""
import argparse
import hashlib
import math
import os
import secrets
import sqlite3
import sys

ITERATIONS = 100000
SALT_BYTES = 16
HASH_BYTES = 32

ACCOUNTS = [("operator", "13800000001"), ("engineer", "13800000002")]

MATERIALS = [("Q235", "碳钢Q235"), ("SUS304", "不锈钢304"), ("AL5052", "铝合金5052")]

# Channels 0-3 carry gamma (isotope) probes, 4 and 5 X-ray probes.
PROBE_TYPES = [0, 0, 0, 0, 1, 1]
THICKNESSES = [0.0, 0.5, 1.0, 2.0, 3.0, 4.0, 5.0]


def hash_password(password):
    salt = secrets.token_bytes(SALT_BYTES)
    digest = hashlib.pbkdf2_hmac("sha256", password.encode("utf-8"), salt, ITERATIONS, HASH_BYTES)
    return "pbkdf2-sha256$%d$%s$%s" % (ITERATIONS, salt.hex(), digest.hex())


def new_password():
    # 12 characters from letters and digits that cannot be mistaken for one another.
    alphabet = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789"
    return "".join(secrets.choice(alphabet) for _ in range(12))


def probe_voltage(channel, thickness):
    # Attenuation through the plate: the voltage falls exponentially with thickness.
    full = 9.0 - 0.2 * channel
    mu = 0.18 if PROBE_TYPES[channel] == 0 else 0.25
    return round(full * math.exp(-mu * thickness), 4)


def fill(db):
    passwords = []
    user_ids = []
    for name, tel in ACCOUNTS:
        password = new_password()
        passwords.append((name, password))
        cur = db.execute("insert into vrx_user (cu_name, cu_pwd, cu_tel) values (?, ?, ?)",
                         (name, hash_password(password), tel))
        user_ids.append(cur.lastrowid)

    material_ids = []
    for code, name in MATERIALS:
        cur = db.execute("insert into vrx_material (cm_code, cm_name) values (?, ?)", (code, name))
        material_ids.append(cur.lastrowid)

    for channel, probe_type in enumerate(PROBE_TYPES):
        xray = probe_type == 1
        cur = db.execute(
            "insert into vrx_probe (cp_name, cp_type, cp_com, cp_points, cp_period, cp_desc,"
            " cp_zero_threshold, cp_zero_period, cp_xray_vol, cp_xray_current, cp_xray_com)"
            " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            ("%s探头%d" % ("X射线" if xray else "伽玛", channel + 1), probe_type,
             "COM%d,115200" % (channel + 1), 20, 0.1, "%d#机架出口" % (channel + 1),
             0.05, 600.0, 60.0 if xray else 0.0, 60.0 if xray else 0.0,
             "COM%d,9600" % (channel + 11) if xray else None))
        probe_id = cur.lastrowid
        db.execute(
            "insert into vrx_task (ct_status, ct_channel, ct_cp_id, ct_cu_id, ct_cm_id, ct_dest_length,"
            " ct_length_threshold, ct_sn, ct_offset_min, ct_offset_max, ct_dream_distance,"
            " ct_reality_distance) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            (1, channel, probe_id, user_ids[0], -1, 2.0, 0.05, "DEMO-%04d" % (channel + 1),
             -0.05, 0.05, 2.0, 2.0))

        # The standard material on every channel, the first alloy on the first two.
        calibrations = [(-1, 1.0)]
        if channel < 2:
            calibrations.append((material_ids[0], 0.98))
        for material_id, factor in calibrations:
            cur = db.execute(
                "insert into vrx_calibration (cc_channel, cc_cm_id, cc_zero, cc_zero_offset, cc_times,"
                " cc_mf, cc_finished) values (?, ?, ?, ?, ?, ?, ?)",
                (channel, material_id, probe_voltage(channel, 0.0), 0.0, 20, factor, 1))
            calibration_id = cur.lastrowid
            for thickness in THICKNESSES:
                db.execute("insert into vrx_calibration_test (cct_cc_id, cct_distance, cct_voltage)"
                           " values (?, ?, ?)",
                           (calibration_id, thickness, probe_voltage(channel, thickness)))

    # Links start switched off ("停用中"): no port is needed to run at once.
    db.execute("insert into vrx_disp (cd_name, cd_status, cd_desc, cd_refresh, cd_com, cd_channel1,"
               " cd_channel2) values (?, ?, ?, ?, ?, ?, ?)",
               ("1#显示屏", 0, "操作台上方", 1, "COM21,9600", 0, 1))
    db.execute("insert into vrx_agc (ca_name, ca_status, ca_desc, ca_refresh, ca_com, ca_channel1,"
               " ca_channel2) values (?, ?, ?, ?, ?, ?, ?)",
               ("AGC", 0, "主控室", 200, "COM22,19200", 0, 1))
    return passwords


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--schema", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--password-file", required=True)
    args = parser.parse_args()

    with open(args.schema, encoding="utf-8") as f:
        schema = f.read()
    # Build beside the target and move into place, so a half-written file never stands
    # where the station looks.
    temporary = args.output + ".tmp"
    if os.path.exists(temporary):
        os.remove(temporary)
    db = sqlite3.connect(temporary)
    try:
        db.executescript(schema)
        passwords = fill(db)
        db.commit()
    finally:
        db.close()
    os.replace(temporary, args.output)

    with open(args.password_file, "w", encoding="utf-8") as f:
        f.write("Demo accounts of %s (printed once, then this file is deleted):\n"
                % os.path.basename(args.output))
        for name, password in passwords:
            f.write("  account %-10s password %s\n" % (name, password))
    return 0


if __name__ == "__main__":
    sys.exit(main())
