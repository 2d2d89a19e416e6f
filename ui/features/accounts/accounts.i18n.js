// The texts of Accounts and the category window, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('money', {
  '+ Account': { lg: '+ Akawunti', sw: '+ Akaunti' },
  'Where your money is kept. Check them against the real balance to find leaks.': {
    lg: "Ensimbi zo gye zikuumibwa. Zigeraageranye n'ezo ezaddala okuzuula eziwalampa.",
    sw: 'Mahali pesa zako zinapowekwa. Zilinganishe na salio halisi ili kugundua zinazovuja.',
  },
  'Starting balance': { lg: "Ensimbi z'otandise nazo", sw: 'Salio la mwanzo' },
  'Check': { lg: 'Kebera', sw: 'Kagua' },
  'Real balance now': { lg: 'Ensimbi ezaddala kati', sw: 'Salio halisi sasa' },
  'Perfect, it matches. Everything is recorded.': {
    lg: 'Kirungi nnyo, bikwatagana. Byonna biwandiikiddwa.',
    sw: 'Safi, inalingana. Kila kitu kimerekodiwa.',
  },
  'Record as untracked spending': { lg: "Wandiika ng'ensaasaanya etamanyiddwa", sw: 'Rekodi kama matumizi yasiyojulikana' },
  'Record as other income': { lg: "Wandiika ng'enyingiza endala", sw: 'Rekodi kama mapato mengine' },
  'New account': { lg: 'Akawunti empya', sw: 'Akaunti mpya' },
  'Edit account': { lg: 'Kyusa akawunti', sw: 'Hariri akaunti' },
  'Name': { lg: 'Erinnya', sw: 'Jina' },
  'Type': { lg: 'Ekika', sw: 'Aina' },
  'Mobile money': { lg: 'Ensimbi ku ssimu', sw: 'Pesa ya simu' },
  'e.g. {bank}, Savings box': { lg: "okug. {bank}, Akasanduuko k'okutereka", sw: 'mf. {bank}, Kisanduku cha akiba' },
  'The starting balance is what the account held before you started using Tindo.': {
    lg: "Ensimbi z'otandise nazo ze zaali mu akawunti nga tonnatandika kukozesa Tindo.",
    sw: 'Salio la mwanzo ni kiasi kilichokuwa kwenye akaunti kabla hujaanza kutumia Tindo.',
  },
  'Hide account': { lg: 'Kweka akawunti', sw: 'Ficha akaunti' },
  'Account saved': { lg: 'Akawunti eterekeddwa', sw: 'Akaunti imehifadhiwa' },
  'Account hidden': { lg: 'Akawunti ekwekeddwa', sw: 'Akaunti imefichwa' },
  'Balance updated': { lg: 'Bbalansi ekyusiddwa', sw: 'Salio limesasishwa' },
  'New category': { lg: 'Ekika ekipya', sw: 'Aina mpya' },
  'Edit category': { lg: 'Kyusa ekika', sw: 'Hariri aina' },
  'Colour': { lg: 'Langi', sw: 'Rangi' },
  'Monthly budget': { lg: 'Embalirira ya buli mwezi', sw: 'Bajeti ya kila mwezi' },
  '0 = no limit': { lg: '0 = tewali kkomo', sw: '0 = hakuna kikomo' },
  'Hide category': { lg: 'Kweka ekika', sw: 'Ficha aina' },
  'Category saved': { lg: 'Ekika kiterekeddwa', sw: 'Aina imehifadhiwa' },
  'Category hidden': { lg: 'Ekika kikwekeddwa', sw: 'Aina imefichwa' },
});

TindoI18n.add('money', {
  'Finding where money went:': { lg: 'Okuzuula ensimbi gye zaagenda:', sw: 'Kugundua pesa zilikokwenda:' },
  '{finding} once a week, open {apps} and your wallet and type the real balance into {check}. If it\'s less than Tindo expects, the gap is money spent but not recorded. You can save it as "Untracked" so you can see how much slips through each month.': {
    lg: "{finding} omulundi gumu buli wiiki, ggulawo {apps} n'ensawo yo owandiike ensimbi entuufu mu {check}. Bwe ziba ntono ku Tindo ze yeesunga, enjawulo ye nsimbi ezaasaasaanyizibwa naye tezaawandiikibwa. Osobola okuziterekera nga \"Tebimanyiddwa\" olabe ezibula buli mwezi.",
    sw: '{finding} mara moja kwa wiki, fungua {apps} na pochi yako na uandike salio halisi kwenye {check}. Ikiwa ni kidogo kuliko Tindo inavyotarajia, tofauti ni pesa iliyotumika bila kurekodiwa. Unaweza kuihifadhi kama "Haijulikani" ili uone kiasi kinachopotea kila mwezi.',
  },
  '{amount} is missing compared with your records.': {
    lg: "{amount} tezirabika bw'ogeraageranya n'ebiwandiiko byo.",
    sw: '{amount} hazipo ukilinganisha na rekodi zako.',
  },
  'You have {amount} more than recorded. Maybe some income wasn\'t added.': {
    lg: 'Olina {amount} okusinga ebiwandiikiddwa. Oboolyawo enyingiza egimu tezaawandiikibwa.',
    sw: 'Una {amount} zaidi ya zilizorekodiwa. Huenda mapato fulani hayakuongezwa.',
  },
});

TindoI18n.addCounted({
  '{n} account': {
    lg: { one: 'Akawunti {n}', other: 'Akawunti {n}' },
    sw: { one: 'Akaunti {n}', other: 'Akaunti {n}' },
  },
});
