#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# A cohort file as a hospital's export looks: 3,000 distinct patients
# repeated (each row its own ID) to RECORDS rows, a Russian header, the 47
# columns of batch.sh's clean file (an ID and every page's inputs, in the
# same places), one bilirubin, creatinine and albumin per patient, and
# what real columns hold: empty cells, "н/д" and "<5" for values not
# measured or below the assay's range, no insulin for most patients (HOMA
# not applicable), no Lille columns for patients not on corticosteroids
# (Lille not applicable) and a few on them without the day-7 bilirubin,
# no differential for some, no control prothrombin time or sodium for
# others, the upper limit of normal of AST left empty (40) by most and
# no BMI for some: about two messages a record over all ten pages.
# Usage: bench/realistic-cohort.sh RECORDS > FILE
set -euo pipefail
records=${1:?records}
printf 'Код\tРост\tВес\tЭозинофилы\tПалочкоядерные\tСегментоядерные\tЛейкоциты\tИнсулин\tГлюкоза'
printf '\tПВ пациента\tПВ контроль\tБилирубин (Маддрей)\tБилирубин (ЧТП)\tАльбумин (ЧТП)\tУдлинение ПВ\tАсцит'
printf '\tЭнцефалопатия\tКреатинин (MELD)\tБилирубин (MELD)\tМНО (MELD)\tАлкоголь\tКреатинин\tБилирубин\tМНО'
printf '\tНатрий\tАльбумин\tЖенщина\tДиализ\tАсцит (MELD 3.0)\tЭнцефалопатия (MELD 3.0)\tВозраст (Лилль)'
printf '\tАльбумин (Лилль)\tБилирубин 0 (Лилль)\tБилирубин 7 (Лилль)\tКреатинин (Лилль)\tПВ (Лилль)'
printf '\tЛейкоциты (АНЧ)\tПалочкоядерные (АНЧ)\tСегментоядерные (АНЧ)'
printf '\tВозраст\tАСТ\tАЛТ\tВГН АСТ\tТромбоциты\tАльбумин (фиброз)\tИМТ\tДиабет\n'
awk -v n="$records" '
function dec(x) { return int(x) "," int(x * 10) % 10 }
BEGIN {
  srand(3)
  distinct = 3000
  for (p = 0; p < distinct; p++) {
    height = 150 + int(rand() * 45); weight = dec(45 + rand() * 70)
    if (rand() < 0.05) weight = ""
    if (rand() < 0.02) height = "н/д"
    eos = int(rand() * 6); band = int(rand() * 10); seg = 40 + int(rand() * 30); leuk = dec(3 + rand() * 12)
    if (rand() < 0.3) { eos = ""; band = ""; seg = "" }
    insulin = ""; glucose = ""
    if (rand() < 0.15) { insulin = dec(3 + rand() * 25); glucose = dec(4 + rand() * 5); if (rand() < 0.1) insulin = "<2" }
    pt = 12 + int(rand() * 18); ptnorm = 11 + int(rand() * 2); if (rand() < 0.5) ptnorm = ""
    bili = dec(5 + rand() * 300); if (rand() < 0.03) bili = "<5"
    albumin = 20 + int(rand() * 30); albuminCtp = albumin; if (rand() < 0.1) albuminCtp = ""
    prolong = int(rand() * 8); ascites = int(rand() * 3); enceph = int(rand() * 3)
    creat = 40 + int(rand() * 400); inr = "1," int(rand() * 9); if (rand() < 0.03) inr = "н/д"
    sodium = 120 + int(rand() * 25); if (rand() < 0.3) sodium = ""
    female = int(rand() * 2); dialysis = rand() < 0.05 ? 1 : 0
    age = ""; lalb = ""; lb0 = ""; lb7 = ""; lcr = ""; lpt = ""
    if (rand() < 0.3) {
      age = 20 + int(rand() * 60); lalb = albumin; lb0 = bili; lcr = creat; lpt = pt
      lb7 = rand() < 0.15 ? "" : dec(20 + rand() * 300)
    }
    row[p] = height "\t" weight "\t" eos "\t" band "\t" seg "\t" leuk "\t" insulin "\t" glucose "\t" pt "\t" ptnorm \
      "\t" bili "\t" bili "\t" albuminCtp "\t" prolong "\t" ascites "\t" enceph "\t" creat "\t" bili "\t" inr "\t" \
      (rand() < 0.2 ? 1 : 0) "\t" creat "\t" bili "\t" inr "\t" sodium "\t" albumin "\t" female "\t" dialysis "\t" \
      ascites "\t" enceph "\t" age "\t" lalb "\t" lb0 "\t" lb7 "\t" lcr "\t" lpt "\t" leuk "\t" band "\t" seg
    years = 25 + int(rand() * 55); ast = 12 + int(rand() * 150); alt = 10 + int(rand() * 150)
    if (rand() < 0.05) alt = "н/д"
    uln = rand() < 0.8 ? "" : 31 + int(rand() * 15); platelets = 60 + int(rand() * 300)
    bmi = dec(18 + rand() * 25); if (rand() < 0.2) bmi = ""
    row[p] = row[p] "\t" years "\t" ast "\t" alt "\t" uln "\t" platelets "\t" albumin "\t" bmi "\t" (rand() < 0.25 ? 1 : 0)
  }
  for (i = 0; i < n; i++) printf "P%07d\t%s\n", i, row[i % distinct]
}'
